#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One announced feature: its title, name and icon; the moving part flies from where it started
// to the marker placed on the feature's button.
class UIFeatureUnlockItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleFeature;
  engine::Ref<engine::Text> nameFeature;
  std::vector<engine::Ref<engine::Image>> iconsFeature;
  engine::Ref<engine::GameObject> origin;
  engine::Ref<engine::GameObject> destiny;
  engine::Vector3 startPosition{0, 0, 0};
  // Seconds the announcement stands before it flies to the button, and the flight.
  float holdSeconds = 1.4f;
  float flySeconds = 0.5f;
  COILFIRE_FIELDS(UIFeatureUnlockItem, holdSeconds, flySeconds)
  // Raised when an announcement has flown to its button and the item hides.
  engine::Event<> announcementEnded;

  void Start() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

  void SetIcon(const std::string& sprite);
  void SetName(const std::string& text);
  void SetTitle(const std::string& text);
  void SetDestiny(const engine::Vector3& position);
  void ResetPosition();

 private:
  engine::Routine Announce();
  bool started_ = false;
};

}  // namespace game
