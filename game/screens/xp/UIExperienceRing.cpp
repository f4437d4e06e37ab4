/*
 * Shows level progress as a radial fill, whose amount is a float in the ring's material, and a
 * sparkle rotated to the fill's end. Start and the experience event both lead to SetXP, which
 * reads the numbers from GameManager. A level-up comes in through the xpBarFilled hook, which
 * OnEnable installs and OnDisable clears, and leaves through the callback once the fill is full.
 * Both paths animate the same material float, so each kills the material's tweens before it starts
 * its own. Build creates the object tree in code and sets the references that the other methods
 * read.
 */
#include "game/screens/xp/UIExperienceRing.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/Shader.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/screens/ScreenBuild.hpp"
#include "game/stage/GameManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIExperienceRing, engine::Behaviour);

UIExperienceRing* UIExperienceRing::Find() { return engine::World::Current().FirstLive<UIExperienceRing>(); }

// Looked up again on each call, so the result is null once the image is gone; callers have to test
// it.
engine::Material* UIExperienceRing::RingMaterial() const {
  engine::Image* ring = sliderXP.Get();
  return ring ? ring->material.get() : nullptr;
}

// During a tween this is the value reached so far, not the target.
float UIExperienceRing::Fill() const {
  const engine::Material* m = RingMaterial();
  return m ? m->GetFloat(FILL) : 0;
}

bool UIExperienceRing::VfxPlaying() const {
  const engine::GameObject* vfx = vfxSlider.Get();
  return vfx && vfx->activeSelf();
}

void UIExperienceRing::OnEnable() {
  engine::Ref<UIExperienceRing> self(this);
  ListenWhileEnabled(GameManager::OnXPCollected(), &UIExperienceRing::XPSliderAnimation);
  // The hook is static and may be called when this ring is gone, hence the Ref instead of a plain
  // pointer. In that case the continuation runs at once, so the level-up still goes on.
  GameManager::xpBarFilled() = [self](std::function<void()> continuation) {
    if (UIExperienceRing* ring = self.Get())
      ring->OnXPBarFilled(std::move(continuation));
    else if (continuation)
      continuation();
  };
}

// The hook is a plain assignment and not a ListenWhileEnabled subscription, so it has to be
// cleared by hand.
void UIExperienceRing::OnDisable() { GameManager::xpBarFilled() = nullptr; }

void UIExperienceRing::Start() { SetXP(false); }

void UIExperienceRing::OnDestroy() {
  // The ring's tweens write into its material, which goes with the image.
  if (engine::Material* m = RingMaterial()) engine::DOTween::Kill(m);
}

void UIExperienceRing::SetXP(bool disableVfx) {
  engine::GameObject* vfx = vfxSlider.Get();
  // Without a sparkle object the method ends here, before the level text and the fill are touched.
  if (!vfx) return;
  const GameManager* gm = GameManager::Instance();
  // The lower bound of 1 keeps the division below from dividing by zero.
  if (gm) xpMax = static_cast<float>(std::max(1, gm->LevelUpXpRequired(gm->CurrentLevelInGame())));
  // With 30 of 120 points the fill is 0.25 and the sparkle turns to -90 degrees, a quarter of the
  // way round. Surplus experience is held at 1.
  const float fill = gm ? std::clamp(gm->CurrentXP() / xpMax, 0.0f, 1.0f) : 0.0f;
  // GameManager counts levels from 0, while the player sees them from 1.
  if (engine::Text* t = txtLevel.Get()) t->text = std::to_string((gm ? gm->CurrentLevelInGame() : 0) + 1);
  if (!disableVfx) vfx->SetActive(true);
  // The sparkle sits at the fill's end, going clockwise from the top.
  engine::DOLocalRotate(vfx->transform(), engine::Vector3(0, 0, -fill * 360), timeSliderGrow);
  engine::Material* m = RingMaterial();
  if (!m) return;
  engine::DOTween::Kill(m);
  // The sparkle may be destroyed before the tween ends, so the completion holds a Ref and tests
  // it.
  engine::Ref<engine::GameObject> sparkle(vfx);
  engine::DOFloat(*m, fill, FILL, timeSliderGrow).OnComplete([sparkle] {
    if (engine::GameObject* s = sparkle.Get()) s->SetActive(false);
  });
}

// Without a material the callback runs before this method returns; otherwise it runs when the
// tween completes, after timeSliderGrow. Callers have to cope with both timings.
void UIExperienceRing::OnXPBarFilled(std::function<void()> callback) {
  engine::Material* m = RingMaterial();
  if (!m) {
    if (callback) callback();
    return;
  }
  engine::DOTween::Kill(m);
  engine::DOFloat(*m, 1, FILL, timeSliderGrow).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void UIExperienceRing::EnableXPBar(bool isEnable) {
  if (engine::Image* ring = sliderXP.Get()) ring->gameObject().SetActive(isEnable);
  // The sparkle is a sibling of the fill image and not its child, so hiding the image does not
  // hide it. Enabling leaves it alone, as SetXP switches it on.
  if (engine::GameObject* vfx = vfxSlider.Get(); vfx && !isEnable) vfx->SetActive(false);
}

UIExperienceRing* UIExperienceRing::Build(engine::World& world) {
  constexpr float kSize = 150;
  engine::GameObject* root = world.CreateGameObject("ExperienceRing");
  // The root stays inactive until the references are set, so that the ring does not come alive
  // with some of them still empty.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 20;
  root->AddComponent<engine::CanvasScaler>();
  auto* ring = root->AddComponent<UIExperienceRing>();

  // Top right under the settings gear, clear of the counters at the top left.
  engine::GameObject* holder = world.CreateGameObject("Ring", &root->transform());
  auto* hr = holder->AddComponent<engine::RectTransform>();
  // Both anchors are the parent's top right corner, so the position below counts 110 units left
  // and 250 down from it.
  hr->anchorMin = hr->anchorMax = {1, 1};
  hr->sizeDelta = {kSize, kSize};
  hr->anchoredPosition = {-110, -250};

  auto* track =
      ScreenBuild::Rect(world, *holder, "Track", {kSize, kSize}, {0, 0})->gameObject().AddComponent<engine::Image>();
  track->sprite = "ring";
  track->color = engine::Color(0.12f, 0.14f, 0.2f, 0.75f);
  track->raycastTarget = false;

  // Same sprite, size and place as the track, so the coloured part covers the track as it grows.
  auto* fill =
      ScreenBuild::Rect(world, *holder, "Fill", {kSize, kSize}, {0, 0})->gameObject().AddComponent<engine::Image>();
  fill->sprite = "ring";
  fill->color = engine::Color(0.25f, 0.82f, 1, 1);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillOrigin = 2;  // from the top
  fill->raycastTarget = false;
  // The ring gets a material of its own, because the tweens write into it and are killed by it.
  // Starting at 0 lets the first SetXP grow from empty.
  fill->material = engine::Material::Create(engine::Shader::Find("UI/GradientSlider"), "XPRing");
  fill->material->SetFloat(FILL, 0);
  ring->sliderXP.Reset(fill);

  // A face in the ring's middle for the level number.
  auto* face = ScreenBuild::Rect(world, *holder, "Face", {kSize * 0.62f, kSize * 0.62f}, {0, 0})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  face->sprite = "Disc";
  face->color = engine::Color(0.12f, 0.14f, 0.2f, 0.9f);
  face->raycastTarget = false;
  auto* level = ScreenBuild::Rect(world, *holder, "Level", {kSize * 0.6f, kSize * 0.5f}, {0, 0})
                    ->gameObject()
                    .AddComponent<engine::Text>();
  level->fontSize = 48;
  level->fontStyle = engine::FontStyle::Bold;
  level->color = engine::Color(1, 1, 1, 1);
  // Matches what SetXP writes for level 0.
  level->text = std::string(1, '1');
  ring->txtLevel.Reset(level);

  // The sparkle: a star on an arm as long as the ring's radius, turned to the
  // fill's end.
  engine::RectTransform* pivot = ScreenBuild::Rect(world, *holder, "Sparkle", {0, 0}, {0, 0});
  auto* star = ScreenBuild::Rect(world, pivot->gameObject(), "Star", {46, 46}, {0, 0});
  // The arm is 150 * 0.44 = 66 units long and points up, so an unturned pivot puts the star at the
  // top, where the fill begins.
  star->anchoredPosition = {0, kSize * 0.44f};
  auto* starImg = star->gameObject().AddComponent<engine::Image>();
  starImg->sprite = "star";
  starImg->raycastTarget = false;
  pivot->gameObject().SetActive(false);
  ring->vfxSlider.Reset(&pivot->gameObject());

  root->SetActive(true);
  return ring;
}

}  // namespace game
