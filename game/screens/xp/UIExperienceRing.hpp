#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {

// The experience ring of the in-run display: it grows as orbs reach the gunner
// and holds a level-up until its fill reaches the top. These are the ring's
// members of the in-run display, on a component of their own so the display and
// the perk choice share them.
class UIExperienceRing : public engine::Behaviour {
 public:
  static constexpr const char* FILL = "_M_GradientSlider";

  // The ring; its own material's "_M_GradientSlider" is the fill (0 to 1).
  engine::Ref<engine::Image> sliderXP;
  // The sparkle that runs round the ring to the fill's end while it grows.
  engine::Ref<engine::GameObject> vfxSlider;
  // The in-run level in the ring's middle, optional.
  engine::Ref<engine::Text> txtLevel;
  float timeSliderGrow = 0.5f;
  float xpMax = 100;

  // Turns the ring to the current experience; with disableVfx the sparkle stays
  // off.
  void SetXP(bool disableVfx);
  void XPSliderAnimation() { SetXP(false); }
  // Fills the ring to the top, then calls `callback` (the rest of the
  // level-up).
  void OnXPBarFilled(std::function<void()> callback);
  void EnableXPBar(bool isEnable);
  float Fill() const;
  bool VfxPlaying() const;

  // The one ring of the scene, if any.
  static UIExperienceRing* Find();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The ring at the top of the run's screen, with its track and sparkle, on a
  // canvas of its own.
  static UIExperienceRing* Build(engine::World& world);

 private:
  engine::Material* RingMaterial() const;
};

}  // namespace game
