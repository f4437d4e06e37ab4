/*
 * Shows the wallet's coin and gem balances as text and builds the canvas that holds them. While
 * enabled, a currency event rewrites both labels through UpdateCurrency. A spend comes in from
 * PurchaseEffect, and AnimateSpent then tweens one label and finishes with UpdateCurrency, so the
 * label settles on the wallet's own figure. Build creates the hierarchy while it is inactive and
 * links the counters, the effect and its origin before switching it on.
 */
#include "game/screens/currency/UICurrency.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/screens/currency/PurchaseEffect.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UICurrency, engine::Behaviour);

void UICurrency::OnEnable() {
  // The callback holds a bare this, so the subscription must not outlive the component; OnDisable
  // drops it.
  currencyUpdated_ = CurrencyManager::OnCurrencyUpdated.Subscribe([this] { UpdateCurrency(); });
}

void UICurrency::OnDisable() { currencyUpdated_.Reset(); }

// Fills the labels without waiting for a first currency event.
void UICurrency::Start() { UpdateCurrency(); }

void UICurrency::UpdateCurrency() {
  if (engine::Text* t = txtCoins.Get()) t->text = CurrenciesHelper::Format(CurrencyManager::CurrentCoins());
  if (engine::Text* t = txtGems.Get()) t->text = CurrenciesHelper::Format(CurrencyManager::CurrentGems());
}

// The end value is worked out from the balance before the spend: with 500 coins and an amount of
// 120 the label runs from 500 to 380. Called after the wallet had paid, it would run from 380 to
// 260.
void UICurrency::AnimateSpentCoins(float time, float amount) {
  const float coins = CurrencyManager::CurrentCoins();
  AnimateSpent(txtCoins, coins, coins - amount, time);
}

void UICurrency::AnimateSpentGems(float time, float amount) {
  const float gems = CurrencyManager::CurrentGems();
  AnimateSpent(txtGems, gems, gems - amount, time);
}

void UICurrency::AnimateSpent(engine::Ref<engine::Text> text, float from, float to, float time) {
  // The wallet's change refreshes the counter at once; the tween's steps then run it down.
  auto value = std::make_shared<float>(from);
  // The tween runs on after this method returns, so its callbacks hold handles and a shared value,
  // not locals or a bare this.
  engine::Ref<UICurrency> self(this);
  // The tween reads and writes this number, since the label holds only formatted text.
  engine::DOTween::To<float>([value] { return *value; },
                             [value, text](float v) {
                               *value = v;
                               if (engine::Text* t = text.Get()) t->text = CurrenciesHelper::Format(v);
                             },
                             to, time)
      .SetTarget(this)
      .OnComplete([self] {
        // Takes the final text from the wallet, so a balance that changed during the run still
        // ends up right.
        if (UICurrency* c = self.Get()) c->UpdateCurrency();
      });
}

namespace {

// Builds one row: a dark back, an icon at the left and the amount beside it. It returns the row's
// rect, which the icons fly to, and hands the label back through `text`.
engine::RectTransform* Counter(engine::World& world, engine::GameObject* parent, const char* name, float y,
                               engine::Color color, engine::Text** text) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  // The same centre anchors as the flying icons, so the row's anchored position can serve directly
  // as their target.
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->sizeDelta = {260, 80};
  r->anchoredPosition = {-360, y};
  // The counters only show: touches go through to the game.
  auto* back = g->AddComponent<engine::Image>();
  back->color = engine::Color(0, 0, 0, 0.45f);
  back->raycastTarget = false;
  engine::GameObject* icon = world.CreateGameObject("Icon", &g->transform());
  auto* ir = icon->AddComponent<engine::RectTransform>();
  ir->anchorMin = ir->anchorMax = {0, 0.5f};
  ir->sizeDelta = {64, 64};
  ir->anchoredPosition = {42, 0};
  auto* picture = icon->AddComponent<engine::Image>();
  picture->color = color;
  picture->raycastTarget = false;
  engine::GameObject* label = world.CreateGameObject("Amount", &g->transform());
  auto* lr = label->AddComponent<engine::RectTransform>();
  lr->Stretch();
  // With centred pivots the label is 260 - 80 = 180 wide and, moved right by 40, spans 80 to 260
  // of the row. The icon covers 42 - 32 = 10 to 42 + 32 = 74, so they do not overlap.
  lr->sizeDelta = {-80, 0};
  lr->anchoredPosition = {40, 0};
  auto* t = label->AddComponent<engine::Text>();
  t->fontSize = 44;
  t->color = engine::Color(1, 1, 1, 1);
  *text = t;
  return r;
}

}  // namespace

UICurrency* UICurrency::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("Currencies");
  // Inactive until everything is linked, so that the components are enabled with their references
  // already set.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 50;
  root->AddComponent<engine::CanvasScaler>();
  auto* currency = root->AddComponent<UICurrency>();
  // The counters, the effect and its origin share one full-screen frame: the icons fly in it.
  engine::GameObject* frame = world.CreateGameObject("Frame", &root->transform());
  frame->AddComponent<engine::RectTransform>()->Stretch();
  engine::Text* coins = nullptr;
  engine::Text* gems = nullptr;
  // The rows are 90 apart and 80 high, which leaves a gap of 10.
  engine::RectTransform* coinsAt = Counter(world, frame, "Coins", 860, engine::Color(1, 0.8f, 0.15f, 1), &coins);
  engine::RectTransform* gemsAt = Counter(world, frame, "Gems", 770, engine::Color(0.4f, 0.9f, 1, 1), &gems);
  currency->txtCoins.Reset(coins);
  currency->txtGems.Reset(gems);

  engine::GameObject* origin = world.CreateGameObject("Origin", &frame->transform());
  auto* o = origin->AddComponent<engine::RectTransform>();
  o->anchorMin = o->anchorMax = {0.5f, 0.5f};
  o->anchoredPosition = {0, -100};
  // The effect sits on the frame because it parents the icons to its own transform; on another
  // object their positions would no longer match the counters'.
  auto* effect = frame->AddComponent<PurchaseEffect>();
  effect->uiCurrency.Reset(currency);
  effect->canvas.Reset(canvas);
  effect->coinsDest.Reset(coinsAt);
  effect->gemsDest.Reset(gemsAt);
  effect->origin.Reset(o);
  // Must stay last: enabling registers the effect with the wallet, which may then play it.
  root->SetActive(true);
  return currency;
}

}  // namespace game
