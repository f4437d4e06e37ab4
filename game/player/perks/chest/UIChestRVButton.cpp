/*
 * Turns a broken chest's perk into an on-screen reward: a frame flies from the chest to the
 * gunner, the perk is applied for free, then a timed button offers it again for an advert. OnDeath
 * leads to ShowRVButton, which fills the widgets and starts AnimateButtonIn; that coroutine ends
 * by starting offerTimer_, which Update counts down until AnimateButtonOut slides the button away.
 * Claim runs beside this path and shares currentPerk_ and offerTimer_ with it. Several coroutines
 * can be alive at once, so each carries its own perk while currentPerk_ names the latest one
 * shown.
 */
#include "game/player/perks/chest/UIChestRVButton.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/Adverts.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/chest/ChestRVPerks.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPerkFrame, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIChestRVButton, engine::Behaviour);

namespace {

constexpr float kOffScreen = 2000;
constexpr float kFlightSeconds = 1;
constexpr float kBeforeFlightSeconds = 2;

// The text shown to the player need not match the enumerator: Rare reads "SPECIAL". A value
// outside the four cases gives an empty label.
std::string RarityLabel(Rarity r) {
  switch (r) {
    case Rarity::Common:
      return "COMMON";
    case Rarity::Rare:
      return "SPECIAL";
    case Rarity::Epic:
      return "EPIC";
    case Rarity::Legendary:
      return "LEGENDARY";
  }
  return "";
}

// Takes null, so callers can pass the result of Ref::Get() straight in and test just the returned
// pointer.
engine::RectTransform* Rect(engine::Component* c) {
  return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UIPerkFrame::SetPerk(const Perk& perk) {
  if (engine::Image* icon = iconImage.Get()) icon->sprite = perk.Icon();
  // The rarity number is the index into the sprite list. If the list is shorter than that, the
  // frame keeps the sprite it had.
  const auto r = static_cast<std::size_t>(perk.GetRarity());
  if (engine::Image* frame = frameImage.Get(); frame && r < rarityFramesSprites.size())
    frame->sprite = rarityFramesSprites[r];
}

void UIChestRVButton::OnEnable() {
  ListenWhileEnabled(ChestRVPerks::OnDeath(), &UIChestRVButton::ShowRVButton);
  ListenWhileEnabled(GameManager::TempGameOver(), &UIChestRVButton::OnGameOver);
}

void UIChestRVButton::Start() {
  if (engine::Image* t = timerImage.Get()) t->fillAmount = 1;
  if (engine::Button* b = btnClaim.Get()) {
    b->gameObject().SetActive(false);
    b->onClick.Add([self = engine::Ref<UIChestRVButton>(this)] {
      if (UIChestRVButton* u = self.Get()) u->Claim();
    });
    // Remembers the button's resting x before a slide can move it. With the layout from Build this
    // is -40, and both ShowRVButton and AnimateButtonOut put the button back there.
    if (engine::RectTransform* r = Rect(b)) onScreenX_ = r->anchoredPosition.x;
  }
  if (UIPerkFrame* f = perkFrame.Get()) f->gameObject().SetActive(false);
  if (UIPerkFrame* f = movablePerkFrame.Get()) f->gameObject().SetActive(false);
  // Takes the first object tagged Player and stops; with none, playerPosition_ stays empty and the
  // flight aims at the world origin.
  for (engine::GameObject* g : world().FindGameObjectsWithTag("Player")) {
    playerPosition_.Reset(g);
    break;
  }
}

void UIChestRVButton::OnGameOver() { gameOver_ = true; }

Perk* UIChestRVButton::CurrentPerk() const { return currentPerk_.Get(); }

bool UIChestRVButton::ButtonShown() const {
  const engine::Button* b = btnClaim.Get();
  return b && b->gameObject().activeSelf();
}

bool UIChestRVButton::Held() { return GameManager::IsPaused() || GameManager::IsEvolving(); }

engine::Vector2 UIChestRVButton::CanvasPoint(const engine::Vector3& worldPoint) const {
  return Brightforge::Helpers::Helpers::WorldToCanvasPosition(worldPoint,
                                                              gameObject().GetComponent<engine::RectTransform>());
}

void UIChestRVButton::ShowRVButton(Perk* perk) {
  if (gameOver_ || !perk) return;
  currentPerk_.Reset(perk);
  if (UIPerkFrame* f = perkFrame.Get()) {
    f->gameObject().SetActive(true);
    f->SetPerk(*perk);
  }
  if (UIPerkFrame* f = movablePerkFrame.Get()) f->SetPerk(*perk);
  const auto r = static_cast<std::size_t>(perk->GetRarity());
  if (engine::Image* bg = btnBackgroundImage.Get(); bg && r < btnBackgroundsSprites.size())
    bg->sprite = btnBackgroundsSprites[r];
  if (engine::Image* icon = btnIconImage.Get()) icon->sprite = perk->Icon();
  if (engine::Text* t = txtRarity.Get()) t->text = RarityLabel(perk->GetRarity());
  if (engine::Button* b = btnClaim.Get()) {
    b->gameObject().SetActive(true);
    // An earlier offer may have slid the button away, so its x is set afresh for the new one.
    if (engine::RectTransform* rt = Rect(b)) rt->anchoredPosition.x = onScreenX_;
  }
  // Each broken chest's own perk is applied once, however close together chests break.
  StartRoutine(AnimateButtonIn(engine::Ref<Perk>(perk)));
}

// Runs once per broken chest: waits until the run is free, holds two seconds, flies the frame for
// one second, then applies the perk. pendingFree_ goes up before the first wait and down just
// before the perk is applied, so it counts the rewards still on their way.
engine::Routine UIChestRVButton::AnimateButtonIn(engine::Ref<Perk> perk) {
  animOutPlayed_ = false;
  if (engine::Button* b = btnClaim.Get()) b->SetInteractable(true);
  ++pendingFree_;
  // Copied before the first wait, because the position is shared by the chests and another one
  // breaking meanwhile would overwrite it.
  const engine::Vector3 from = ChestRVPerks::ChestIconPosition();
  co_await engine::WaitWhile(Held);
  co_await engine::WaitForSeconds(kBeforeFlightSeconds);
  UIPerkFrame* moving = movablePerkFrame.Get();
  if (moving) {
    // Set again although ShowRVButton did so already: a later chest may have put its own perk into
    // this shared frame during the wait.
    moving->SetPerk(*perk);
    moving->gameObject().SetActive(true);
    if (engine::RectTransform* r = Rect(moving)) r->anchoredPosition = CanvasPoint(from);
  }
  const engine::Vector3 gunner = playerPosition_ ? playerPosition_->transform().position() : engine::Vector3(0);
  if (engine::RectTransform* r = Rect(perkFrame.Get())) r->anchoredPosition = CanvasPoint(gunner);
  // A pause or level-up that began during the two seconds keeps the frame at the chest until it
  // ends, and the flight starts after that.
  co_await engine::WaitWhile(Held);
  if (engine::RectTransform* r = Rect(moving))
    engine::DOAnchorPos(*r, CanvasPoint(gunner), kFlightSeconds).SetEase(engine::Ease::InBack);
  // Lasts as long as the tween above, so the frame is hidden on arrival; both use kFlightSeconds
  // and must stay equal.
  co_await engine::WaitForSeconds(kFlightSeconds);
  co_await engine::WaitWhile(Held);
  if (UIPerkFrame* m = movablePerkFrame.Get()) m->gameObject().SetActive(false);
  --pendingFree_;
  if (Perk* p = perk.Get()) {
    p->Apply();
    if (GameManager* gm = GameManager::Instance()) gm->VFXLevelUp();
  }
  // The offer belongs to the latest chest. If chests A and B break in quick succession, A's
  // routine applies A but finds currentPerk_ set to B and starts no timer; B's routine starts it.
  if (!gameOver_ && perk.Get() == currentPerk_.Get()) offerTimer_.emplace(offerTimerSecconds, false);
}

void UIChestRVButton::Update() {
  if (gameOver_) {
    AnimateButtonOut();
    return;
  }
  // The countdown exists between the end of a flight and the end of its offer. A pause freezes it
  // where it stands.
  if (!offerTimer_ || GameManager::IsPaused()) return;
  if (offerTimer_->Tick(engine::Time::deltaTime())) {
    AnimateButtonOut();
    offerTimer_.reset();
    return;
  }
  // The ring empties as the time runs: a quarter of the way through, the fill is 0.75. The number
  // beside it is rounded to the nearest second, so 4.6 left reads 5 and 4.4 reads 4.
  if (engine::Image* t = timerImage.Get()) t->fillAmount = 1 - offerTimer_->Progress();
  if (engine::Text* t = txtTimer.Get())
    t->text = std::to_string(static_cast<int>(std::lround(offerTimer_->Remaining())));
}

void UIChestRVButton::AnimateButtonOut() {
  // After the game is over Update calls this on each frame, so the flag lets the slide start once;
  // AnimateButtonIn clears it for the next offer.
  if (animOutPlayed_) return;
  animOutPlayed_ = true;
  engine::Button* b = btnClaim.Get();
  if (!b) return;
  b->SetInteractable(false);
  engine::RectTransform* r = Rect(b);
  if (!r || !b->gameObject().activeSelf()) return;
  // The completion callback holds a Ref and a copy of the resting x rather than this, so it can
  // run even if this component has gone. From -40 the slide ends at 1960; the button is then
  // switched off and moved back unseen.
  engine::Ref<engine::Button> button(b);
  const float back = onScreenX_;
  engine::DOAnchorPosX(*r, onScreenX_ + kOffScreen, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete([button, back] {
    engine::Button* btn = button.Get();
    if (!btn) return;
    btn->gameObject().SetActive(false);
    if (engine::RectTransform* rt = btn->gameObject().GetComponent<engine::RectTransform>())
      rt->anchoredPosition.x = back;
  });
}

// Removes the button at once, without a slide. Dropping the timer also keeps Update from ending
// the same offer a second time.
void UIChestRVButton::AnimPerkPicked() {
  if (engine::Button* b = btnClaim.Get()) b->gameObject().SetActive(false);
  offerTimer_.reset();
}

void UIChestRVButton::Claim() {
  Perk* perk = currentPerk_.Get();
  // claiming_ stays set from here until resume runs, so a second press during the advert does
  // nothing.
  if (!perk || claiming_ || gameOver_) return;
  claiming_ = true;
  // The advert holds the run; a run that something else already holds stays held afterwards.
  GameManager* gm = GameManager::Instance();
  const bool pausedHere = gm && !GameManager::IsPaused();
  if (pausedHere) gm->PauseGame();
  engine::Ref<UIChestRVButton> self(this);
  engine::Ref<Perk> claimed(perk);
  // Both the reward and the close callback can end up here. The first call clears claiming_ and
  // the next returns early, so the game is resumed once per claim, and just when this claim paused
  // it.
  auto resume = [self, pausedHere] {
    UIChestRVButton* u = self.Get();
    if (!u || !u->claiming_) return;
    u->claiming_ = false;
    if (pausedHere)
      if (GameManager* m = GameManager::Instance()) m->ReturnGame();
  };
  // The run is resumed before the perk is applied. The perk is the one captured at the press, so a
  // chest that changes currentPerk_ during the advert does not change what was paid for, and the
  // perk is applied even if this widget is gone.
  auto onReward = [self, claimed, resume] {
    resume();
    UIChestRVButton* u = self.Get();
    if (Perk* p = claimed.Get()) p->Apply();
    if (u) u->AnimPerkPicked();
  };
  if (showRewarded) {
    showRewarded(onReward, resume);
    return;
  }
  // No advert ready: the run goes on and the offer stays for another try.
  if (!AdvertRules::ShowRV(RVPlacement::RV_PerkFromChest, onReward, resume)) {
    engine::Log::Info("UIChestRVButton: no rewarded advert is ready; the offer stays");
    resume();
  }
}

UIChestRVButton* UIChestRVButton::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("UIChestRVButton");
  // Stays inactive while the tree is put together and is switched on at the end, so the component
  // goes live with its references already set.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 40;
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::RectTransform>()->Stretch();
  auto* ui = root->AddComponent<UIChestRVButton>();

  auto node = [&](const char* name, engine::GameObject& parent, engine::Vector2 size) {
    engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->sizeDelta = size;
    return g;
  };
  // The outer 150 square carries the rarity frame and the 110 square inside it the icon, which
  // leaves a 20 wide border on each side.
  auto frame = [&](const char* name) {
    engine::GameObject* g = node(name, *root, {150, 150});
    auto* f = g->AddComponent<UIPerkFrame>();
    f->frameImage.Reset(g->AddComponent<engine::Image>());
    engine::GameObject* icon = node("Icon", *g, {110, 110});
    f->iconImage.Reset(icon->AddComponent<engine::Image>());
    return f;
  };
  // The flying frame lies behind the rest.
  ui->movablePerkFrame.Reset(frame("MovablePerkFrame"));
  ui->perkFrame.Reset(frame("PerkFrame"));

  engine::GameObject* claim = node("ClaimButton", *root, {300, 150});
  auto* cr = claim->GetComponent<engine::RectTransform>();
  // Anchor and pivot both sit at the bottom right corner, so the button keeps its distance from
  // that corner at different canvas widths. Start reads the x of -40 set here as the resting
  // place.
  cr->anchorMin = cr->anchorMax = {1, 0};
  cr->pivot = {1, 0};
  cr->anchoredPosition = {-40, 330};
  auto* bg = claim->AddComponent<engine::Image>();
  bg->type = engine::ImageType::Sliced;
  ui->btnBackgroundImage.Reset(bg);
  ui->btnClaim.Reset(claim->AddComponent<engine::Button>());
  engine::GameObject* icon = node("Icon", *claim, {100, 100});
  icon->GetComponent<engine::RectTransform>()->anchoredPosition = {-80, 0};
  ui->btnIconImage.Reset(icon->AddComponent<engine::Image>());
  engine::GameObject* rarity = node("Rarity", *claim, {170, 50});
  rarity->GetComponent<engine::RectTransform>()->anchoredPosition = {50, 30};
  auto* rt = rarity->AddComponent<engine::Text>();
  rt->fontSize = 30;
  ui->txtRarity.Reset(rt);
  engine::GameObject* advert = node("Again", *claim, {170, 44});
  advert->GetComponent<engine::RectTransform>()->anchoredPosition = {50, -22};
  auto* at = advert->AddComponent<engine::Text>();
  at->text = "AGAIN ▶";
  at->fontSize = 28;
  engine::GameObject* timer = node("Timer", *claim, {64, 64});
  auto* timerRect = timer->GetComponent<engine::RectTransform>();
  timerRect->anchorMin = timerRect->anchorMax = {1, 1};
  timerRect->anchoredPosition = {-10, -10};
  auto* ring = timer->AddComponent<engine::Image>();
  ring->sprite = "ring";
  // A radial fill lets Update draw the countdown by changing fillAmount alone.
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ui->timerImage.Reset(ring);
  engine::GameObject* seconds = node("Seconds", *timer, {64, 64});
  auto* st = seconds->AddComponent<engine::Text>();
  st->fontSize = 28;
  ui->txtTimer.Reset(st);
  root->SetActive(true);
  return ui;
}

}  // namespace game
