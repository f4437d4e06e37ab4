#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The in-run answer to the gunner's refill offer: a button, up for the offer's seconds, that pauses
// the run and shows a rewarded advert; watched to its end, the gunner heals; the run resumes when
// the advert closes.
class HealthRefillOffer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> btnRefill;

  void ShowOffer(float seconds);
  void Refill();
  bool Shown() const;

  void OnEnable() override;
  void Update() override;

  static HealthRefillOffer* Build(engine::World& world);

 private:
  void Hide();

  float left_ = 0;
};

}  // namespace game
