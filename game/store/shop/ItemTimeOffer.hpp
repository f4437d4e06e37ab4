#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {
class Text;
}

namespace game {

// Turns a shop section into an offer that lasts `offerHoursAmount` hours from the first time it is
// shown. The end lives in a plain preference (so it survives restarts); once it passes, the
// section is destroyed, and so it is on every later showing.
class ItemTimeOffer : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtTimeLeft;
  std::string key = "offer_time";
  float offerHoursAmount = 24;
  COILFIRE_FIELDS(ItemTimeOffer, key, offerHoursAmount)

  // The stored end; now when none is stored (or the text is no date).
  std::chrono::sys_seconds SavedTimeLimit() const;
  void SetSavedTimeLimit(std::chrono::sys_seconds end);
  bool timeRegistered() const;
  // Starts the offer again from now.
  void ResetOffer();
  // Ends the offer at once (a purchase that includes it): the section goes on the next frame.
  void EndOffer();

  void Start() override;
  void Update() override;

 private:
  std::chrono::sys_seconds Fresh() const;
};

}  // namespace game
