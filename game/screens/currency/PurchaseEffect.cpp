/*
 * Plays the currency animations that the wallet requests through CurrencyManager: a gain sends
 * icons flying to a counter, a spend is passed on to UICurrency. The component is the wallet's
 * current effect from OnEnable until OnDisable. Animate spawns, pops up and launches the icons,
 * and Move carries one of them to the counter. Both are coroutines, so they keep engine::Ref
 * handles and resolve them again after a wait, as an object may be gone by then.
 */
#include "game/screens/currency/PurchaseEffect.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/currency/UICurrency.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PurchaseEffect, engine::Behaviour);

namespace {
// Registration is a side effect of initialising this constant. The two names must match the
// defaults of coinPrefab and gemsPrefab, since Animate finds its template by name.
const bool templatesRegistered = [] {
  auto icon = [](engine::TemplateBuilder& b, const char* name, engine::Color color) {
    engine::GameObject* root = b.CreateRoot(name);
    auto* r = root->AddComponent<engine::RectTransform>();
    // Centre anchors, as on the counters and the origin: Animate and Move mix their anchored
    // positions with the icon's.
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    r->sizeDelta = {56, 56};
    auto* image = root->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return root;
  };
  engine::TemplateRegistry::RegisterGlobal("FlyingCoin", [icon](engine::TemplateBuilder& b) {
    return icon(b, "FlyingCoin", engine::Color(1, 0.8f, 0.15f, 1));
  });
  engine::TemplateRegistry::RegisterGlobal("FlyingGem", [icon](engine::TemplateBuilder& b) {
    return icon(b, "FlyingGem", engine::Color(0.4f, 0.9f, 1, 1));
  });
  return true;
}();
}  // namespace

void PurchaseEffect::OnEnable() {
  (void)templatesRegistered;
  // The latest one enabled replaces the one before it.
  CurrencyManager::SetPurchaseEffect(this);
}

void PurchaseEffect::OnDisable() {
  // If another effect was enabled after this one, it stays registered; clearing without the check
  // would unhook it.
  if (CurrencyManager::PurchaseEffect() == this) CurrencyManager::SetPurchaseEffect(nullptr);
}

void PurchaseEffect::AnimateCoins() {
  StartTask([this] { return Animate(coinPrefab, coinsDest, kCoinsOffset); });
}
void PurchaseEffect::AnimateGems() {
  StartTask([this] { return Animate(gemsPrefab, gemsDest, kGemsOffset); });
}

void PurchaseEffect::AnimateSpentCoins(float amount) {
  if (UICurrency* c = uiCurrency.Get()) c->AnimateSpentCoins(timeSpent, amount);
}
void PurchaseEffect::AnimateSpentGems(float amount) {
  if (UICurrency* c = uiCurrency.Get()) c->AnimateSpentGems(timeSpent, amount);
}

// The arguments are taken by value because the coroutine needs them after its first wait. With the
// defaults, the pop-ups wait 10 x 0.2 = 2 in all, then comes a rest of 1, then another 10 x 0.2 =
// 2 over the launches.
engine::Task<void> PurchaseEffect::Animate(std::string icon, engine::Ref<engine::RectTransform> destination,
                                           engine::Vector2 offset) {
  engine::Canvas* c = canvas.Get();
  // A canvas that is set but inactive cancels the effect before any icon is counted; an unset one
  // does not.
  if (c && !c->isActiveAndEnabled()) co_return;
  const engine::RectTransform* from = origin.Get();
  const engine::Vector2 start = from ? from->anchoredPosition : engine::Vector2(0, 0);
  std::vector<engine::Ref<engine::GameObject>> icons;
  for (int i = 0; i < kIcons; ++i) {
    engine::GameObject* made = engine::Instantiate(engine::TemplateRef(icon), &transform());
    // On a failure the icons made so far still fly.
    if (!made) break;
    // With an origin of (0, -100) and the default 60, x falls within -60 to 60 and y within -160
    // to -40.
    if (auto* r = made->GetComponent<engine::RectTransform>())
      r->anchoredPosition = start + engine::Vector2(engine::Random::Range(-randomMultiplier, randomMultiplier),
                                                    engine::Random::Range(-randomMultiplier, randomMultiplier));
    // Zero scale hides the icon until its turn in the pop-up loop.
    made->transform().SetLocalScale(engine::Vector3(0));
    icons.emplace_back(made);
    ++liveIcons_;
  }
  for (auto& i : icons) {
    if (engine::GameObject* g = i.Get()) engine::DOScale(g->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    co_await engine::Delay(timeIntervalScale);
  }
  co_await engine::Delay(timeToStartTravel);
  std::vector<engine::Task<void>> moves;
  for (auto& i : icons) {
    moves.push_back(Move(i, destination, offset));
    co_await engine::Delay(timeIntervalCoins);
  }
  // Destruction waits for the last move, so no flight loses its icon to this cleanup.
  for (auto& m : moves) co_await std::move(m);
  for (auto& i : icons) {
    if (engine::GameObject* g = i.Get()) engine::Destroy(g);
    // Counts down even if the icon is already gone, to match the increment at its creation.
    --liveIcons_;
  }
}

engine::Task<void> PurchaseEffect::Move(engine::Ref<engine::GameObject> icon,
                                        engine::Ref<engine::RectTransform> destination, engine::Vector2 offset) {
  engine::GameObject* g = icon.Get();
  engine::RectTransform* to = destination.Get();
  if (!g || !to) co_return;
  engine::Ref<engine::RectTransform> rect(g->GetComponent<engine::RectTransform>());
  // Read once: a counter that moves during the flight is not followed.
  const engine::Vector2 target = to->anchoredPosition + offset;
  // Copied before the first wait, so that the rest of the coroutine reads no member of the effect.
  const float duration = travelDuration;
  const float rest = travelDuration;
  const float punch = doScaleIcon;
  const float punchTime = timeToScaleIcon;
  const engine::Ease punchEase = easePunch;
  if (rect.Get()) {
    co_await engine::DOTween::To<engine::Vector2>(
        [rect] { return rect.Get() ? rect.Get()->anchoredPosition : engine::Vector2(0, 0); },
        [rect](engine::Vector2 v) {
          if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = v;
        },
        target, duration)
        .SetEase(easeMovementCoins)
        .WaitForCompletion();
  }
  // Only hidden here; Animate destroys the icons together at the end.
  if (engine::GameObject* shown = icon.Get()) shown->SetActive(false);
  // Launches are 0.2 apart by default and a pulse takes 0.5, so pulses overlap. Without the rewind
  // a punch would start from a scale that is already off.
  if (engine::RectTransform* d = destination.Get()) {
    // The next arrival rewinds this pulse, so the wait is the pulse's time, not its completion.
    engine::DORewind(d->transform());
    engine::DOPunchScale(d->transform(), engine::Vector3(punch), punchTime, 10, 1).SetEase(punchEase);
  }
  co_await engine::Delay(punchTime);
  // With the defaults a move lasts 2 + 0.5 + 2 = 4.5, the icon being visible for the first 2.
  co_await engine::Delay(rest);
}

}  // namespace game
