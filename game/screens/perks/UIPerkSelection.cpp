/*
 * Runs the level-up choice from the request to open the panel until the run resumes. OpenModal
 * enables the canvas and draws an offer, GenerateSkills puts it on the cards, and the cards stay
 * locked until SetPerksAsync or an advert callback unlocks them. A choice comes back as the
 * perk-chosen event, after which AfterPick keeps the panel up for another banked level or starts
 * the closing sequence. The delayed steps run as tasks, so gate_, closing_ and perksInAnimation
 * keep stale or repeated ones from acting.
 */
#include "game/screens/perks/UIPerkSelection.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/Adverts.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/screens/ScreenBuild.hpp"
#include "game/screens/perks/UIPerk.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/screens/xp/UIExperienceRing.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPerkSelection, engine::Behaviour);

namespace {

// Falls back to 0 without a settings instance. The label, the affordability check and the charge
// all read the cost here, so they agree.
int RerollGemsCost() {
  const Settings* settings = Settings::Instance();
  return settings ? settings->RerollGemsCost() : 0;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

// Reads the button's own flag, not whether its parents are active. OpenModal needs that: it
// decides whether to show the group from the buttons inside it, and a hidden group must not count
// against them.
bool Shown(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b && b->gameObject().activeSelf();
}

// The panel's own fade, its "In" and "Out".
void FadePanel(engine::GameObject& panel, float to, float duration) {
  // The running fade is killed first, or an "In" and an "Out" could both write the same alpha. A
  // panel without a CanvasGroup simply does not fade.
  if (auto* group = panel.GetComponent<engine::CanvasGroup>()) {
    engine::DOTween::Kill(group);
    engine::DOFade(*group, to, duration);
  }
}

}  // namespace

// Disabling the canvas here is what makes IsOpen false before the first level-up. The button
// listeners are added once here, while the game events are tied to being enabled in OnEnable.
void UIPerkSelection::OnAwake() {
  canvas.Reset(gameObject().GetComponent<engine::Canvas>());
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
  if (engine::Button* b = videoRerollButton.Get()) b->onClick.Add([this] { VideoReroll(); });
  if (engine::Button* b = gemRerollButton.Get()) b->onClick.Add([this] { GemReroll(); });
  if (engine::Button* b = getAllButton.Get()) b->onClick.Add([this] { GetAll(); });
  // The gem reroll appears from level 3 on: level 2 hides it, level 3 shows it. It is settled once
  // here; OpenModal only reads the result.
  const bool gems = StagesProgression::CurrentStageLevel() > 2;
  SetShown(gemRerollButton, gems);
  SetShown(gemlabel, gems);
  PerksService::UpdateRarityChances();
}

// Closing turns off the canvas, not this component, so the subscriptions outlast a closed panel
// and the next request to open still arrives.
void UIPerkSelection::OnEnable() {
  ListenWhileEnabled(PerksService::OnPerkChosen, &UIPerkSelection::OnPerkChosen);
  ListenWhileEnabled(GameManager::OnOpenUpgradePanel(), &UIPerkSelection::OpenModal);
  ListenWhileEnabled(GameManager::OnPerkOfferRedraw(), &UIPerkSelection::Redraw);
}

bool UIPerkSelection::IsOpen() const {
  const engine::Canvas* c = canvas.Get();
  return c && c->enabled();
}

// SetPerks hides a surplus card without clearing its perk, so the active check is what keeps a
// perk of an earlier offer out of the list.
std::vector<Perk*> UIPerkSelection::Offer() const {
  std::vector<Perk*> out;
  for (const auto& ref : perksView)
    if (const UIPerk* card = ref.Get(); card && card->gameObject().activeSelf() && card->GetPerk())
      out.push_back(card->GetPerk());
  return out;
}

// An active card without a button counts as locked, hidden cards are ignored, and with no active
// card the answer is true.
bool UIPerkSelection::CardsInteractable() const {
  for (const auto& ref : perksView)
    if (const UIPerk* card = ref.Get(); card && card->gameObject().activeSelf())
      if (const engine::Button* b = card->SelectButton(); !b || !b->interactable) return false;
  return true;
}

// Presses the real button, so a key takes the same path as a tap. The check for an empty onClick
// refuses a second pick once ResetPerksPick has removed the listeners.
bool UIPerkSelection::Pick(int index) {
  if (!IsOpen() || index < 0 || index >= static_cast<int>(perksView.size())) return false;
  UIPerk* card = perksView[static_cast<std::size_t>(index)].Get();
  engine::Button* button = card && card->gameObject().activeSelf() ? card->SelectButton() : nullptr;
  if (!button || !button->IsInteractable() || button->onClick.Empty()) return false;
  button->Press();
  return true;
}

void UIPerkSelection::OpenModal() {
  if (IsOpen()) return;
  closing_ = false;
  // The canvas has to be on before GenerateSkills: an empty draw picks its way out by IsOpen, and
  // the advert gate gives up on a closed panel. Alpha is set to 0 first so that the fade starts
  // from transparent.
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
  if (engine::GameObject* p = panel.Get()) {
    if (auto* group = p->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    FadePanel(*p, 1, UIPerk::IN_TIME);
  }
  GenerateSkills(false);
  if (!IsOpen()) return;  // nothing to offer: already closing
  const int level = StagesProgression::CurrentStageLevel();
  GameManager* gm = GameManager::Instance();
  // Needs both a finished timer and level 2 or higher. The timer is restarted in ClosePanelAsync,
  // not here, so the offer holds for as long as the panel is up.
  const bool getAll = gm && gm->GetAllPerksTimer().IsDone() && level > 1;
  SetShown(getAllParent, getAll);
  SetShown(videoRerollButton, level > 1);
  // The group follows its buttons. With the gem button hidden, level 1 hides the whole group and
  // level 2 shows it with the advert reroll alone.
  SetShown(buttonsGroup, Shown(videoRerollButton) || Shown(gemRerollButton));
  SetGems();
}

void UIPerkSelection::GenerateSkills(bool isReroll) {
  lastDraw_ = PerksService::GenerateOffer(isReroll);
  if (lastDraw_.empty()) {
    // Nothing left to offer: the level-up ends here and the run goes on.
    engine::Log::Warning("UIPerkSelection: no perk is left to offer; the run resumes");
    // An open panel closes with its fade, and ClosePanelAsync ends the selection. A closed one has
    // no such sequence, so the selection is ended directly; otherwise GameManager would never hear
    // that it is over.
    if (IsOpen()) {
      ClosePanel();
    } else if (GameManager* gm = GameManager::Instance()) {
      gm->EndSelectionPerk();
    }
    return;
  }
  // The cards take at most OFFER_SIZE perks from the front of the draw, while the report below
  // names the whole of it.
  const std::size_t shown = std::min<std::size_t>(lastDraw_.size(), PerksService::OFFER_SIZE);
  SetPerks(std::vector<Perk*>(lastDraw_.begin(), lastDraw_.begin() + static_cast<std::ptrdiff_t>(shown)));
  if (GameManager::IsStarted()) {
    std::vector<std::string> names;
    for (const Perk* p : lastDraw_) names.push_back(p->ToString());
    const GameManager* gm = GameManager::Instance();
    CustomEventsAdapt::PerkOffer(StagesProgression::CurrentStageLevel(), AnalyticsSources::SubstageIndex(),
                                 gm ? gm->LevelUpCount() : 0, names);
  }
  // A gem reroll has already been paid for by now, so the balance and the affordability events are
  // refreshed with each draw.
  SetGems();
}

void UIPerkSelection::SetPerks(const std::vector<Perk*>& perks) {
  for (std::size_t i = 0; i < perksView.size(); ++i) {
    UIPerk* card = perksView[i].Get();
    if (!card) continue;
    if (i < perks.size()) {
      card->SetPerk(perks[i]);
      card->gameObject().SetActive(true);
      card->SetAnimation("In");
      // Locked before the gate task starts, because that task can unlock the cards in its first
      // step, without waiting.
      if (engine::Button* b = card->SelectButton()) b->interactable = false;
    } else {
      card->gameObject().SetActive(false);
    }
  }
  // Each offer takes a new number. If offer 1 is still waiting when offer 2 is drawn, its task
  // wakes, finds gate_ at 2 instead of 1 and ends, leaving the cards to the second gate.
  const int gate = ++gate_;
  StartTask([this, gate] { return SetPerksAsync(gate); });
}

engine::Task<void> UIPerkSelection::SetPerksAsync(int gate) {
  if (!RemoteVars::interstitialLevelupTrigger || !AdvertRules::CanShowInterstitial()) {
    engine::Log::Info("No interstitial available, skipping...");
    UpdatePerksInteractable(true);
    co_return;
  }
  co_await engine::Delay(0.5);
  // A newer offer runs its own gate.
  if (gate_ != gate || !IsOpen()) co_return;
  ShowInterstitialProcess();
}

// Each way through ends in an unlock, either at once or from a callback. A new branch must do the
// same, or the cards stay locked and the player cannot choose.
void UIPerkSelection::ShowInterstitialProcess() {
  MonetizationData* data = ProgressService::GetProgress<MonetizationData>();
  if (!data) {
    UpdatePerksInteractable(true);
    return;
  }
  const auto now = engine::Culture::Now();
  // Once the stored date has passed, the count restarts and the next date is 24 hours from now,
  // not from the old date. A date of 10:00 noticed at 15:00 moves to 15:00 the next day.
  if (data->NoAdsOfferCooldownDate() < now) {
    data->ISWatchedTimes = 0;
    data->SetNoAdsOfferCooldownDate(now + std::chrono::hours(24));
    ProgressService::SaveAllProgress();
  }
  RemoteVars::EnsureDefaults();
  // The callbacks may fire after the panel has been destroyed, so they hold a Ref and do nothing
  // when it no longer resolves.
  engine::Ref<UIPerkSelection> self(this);
  // Below the limit the popup comes before the advert; from the limit on the advert starts
  // directly. With a limit of 3, counts 0, 1 and 2 get the popup and 3 does not.
  if (data->ISWatchedTimes < RemoteVars::noadsIapDailySuggestions) {
    if (AdvertRules::CanShowInterstitial() && PopupManager::Instance()) {
      // The cards stay locked until the popup goes, however it goes.
      PopupManager::ShowSimple(adsAreComing, "An advert comes next, then you choose your perk.", "ADS ARE COMING",
                               [self] {
                                 if (UIPerkSelection* s = self.Get()) s->OnAdsPopupClosed();
                               });
    } else {
      UpdatePerksInteractable(true);
    }
    return;
  }
  // A false result is taken to mean that no close callback will come, so the cards are unlocked
  // here instead.
  if (!AdvertRules::ShowInterstitial(INTERSTITIAL_PLACEMENT, [self] {
        if (UIPerkSelection* s = self.Get()) s->OnInterstitialClosed();
      }))
    UpdatePerksInteractable(true);
}

void UIPerkSelection::OnAdsPopupClosed() {
  // Read again when the popup closes, so a change to NoAdsAcquired made while it was up already
  // skips this advert.
  const MonetizationData* data = ProgressService::GetProgress<MonetizationData>();
  engine::Ref<UIPerkSelection> self(this);
  if (!(data && data->NoAdsAcquired) && AdvertRules::ShowInterstitial(INTERSTITIAL_PLACEMENT, [self] {
        if (UIPerkSelection* s = self.Get()) s->OnInterstitialClosed();
      }))
    return;
  UpdatePerksInteractable(true);
}

void UIPerkSelection::OnInterstitialClosed() {
  // Unlocking comes first and does not depend on the save data. The count raised below is the one
  // ShowInterstitialProcess compares with the limit.
  UpdatePerksInteractable(true);
  AdvertRules::UpdateInterstitial(false);
  // Stored with the next save.
  if (MonetizationData* data = ProgressService::GetProgress<MonetizationData>()) data->ISWatchedTimes += 1;
}

// Hidden cards are changed too, which does no harm: SetPerks locks a card again whenever it shows
// it.
void UIPerkSelection::UpdatePerksInteractable(bool enable) {
  for (const auto& ref : perksView)
    if (UIPerk* card = ref.Get())
      if (engine::Button* b = card->SelectButton()) b->interactable = enable;
}

// Removes the choice from the cards, so later taps do nothing and Pick returns false. SetPerk
// binds the buttons again for the next offer.
void UIPerkSelection::ResetPerksPick() {
  for (const auto& ref : perksView)
    if (UIPerk* card = ref.Get())
      if (engine::Button* b = card->SelectButton()) b->onClick.Clear();
}

void UIPerkSelection::VideoReroll() {
  if (perksInAnimation || !IsOpen()) return;
  const char* placement = PlacementName(RVPlacement::RV_PerkReroll);
  AnalyticsService::RewardVideoShow(placement);
  CustomEventsAdapt::RewardedAdStart(placement);
  // Held from the tap on, so a second tap cannot start a second advert.
  perksInAnimation = true;
  // Shared by both callbacks, which outlive this call. After a reward RerollAsync holds
  // perksInAnimation and releases it at its end, so the close callback releases it only when no
  // reward came.
  auto rewarded = std::make_shared<bool>(false);
  engine::Ref<UIPerkSelection> self(this);
  const bool shown = AdvertRules::ShowRV(
      RVPlacement::RV_PerkReroll,
      [self, rewarded] {
        *rewarded = true;
        if (UIPerkSelection* s = self.Get()) s->StartTask([s] { return s->RerollAsync(true); });
      },
      [self, rewarded] {
        engine::Log::Info("RV Closed");
        if (UIPerkSelection* s = self.Get(); s && !*rewarded) s->perksInAnimation = false;
      });
  if (!shown) perksInAnimation = false;
}

void UIPerkSelection::GemReroll() {
  if (perksInAnimation || !IsOpen()) return;
  perksInAnimation = true;
  // This call is both the test and the charge, so the gems are gone before the cards start to
  // leave. On success the lock is kept for RerollAsync to release.
  if (CurrencyManager::RemoveCurrency(CurrencyType::Gems, static_cast<float>(RerollGemsCost()))) {
    StartTask([this] { return RerollAsync(false); });
    return;
  }
  StartTask([this] { return ShowShortGems(); });
  perksInAnimation = false;
}

engine::Task<void> UIPerkSelection::RerollAsync(bool byVideo) {
  // Set again because a close callback that comes before the reward has already released the lock.
  perksInAnimation = true;
  for (const auto& ref : perksView)
    if (UIPerk* card = ref.Get(); card && card->gameObject().activeSelf()) card->SetAnimation("Out");
  // The default 0.3 s outlasts the cards' 0.25 s "Out", so they have left before new perks replace
  // the old ones.
  co_await engine::Delay(delayToRegeneratePerks);
  if (byVideo) {
    GenerateSkills(true);
    const char* placement = PlacementName(RVPlacement::RV_PerkReroll);
    AnalyticsService::RewardVideoCollect(placement, 0);
    CustomEventsAdapt::RewardedAdComplete(placement);
  } else {
    VrokAnaliticsSource::Economy_Reroll();
    GenerateSkills(true);
  }
  // The default 0.4 s covers the 0.3 s "In". Rerolls are thus held for about 0.7 s in all,
  // counting the delay above.
  co_await engine::Delay(animationsTime);
  perksInAnimation = false;
}

engine::Task<void> UIPerkSelection::ShowShortGems() {
  engine::GameObject* effect = notEnoughtGemPopup.Get();
  if (!effect) co_return;
  // The object may be destroyed during the wait, so it is looked up again through the Ref before
  // being hidden.
  engine::Ref<engine::GameObject> shown(effect);
  effect->SetActive(true);
  co_await engine::Delay(0.8);
  if (engine::GameObject* e = shown.Get()) e->SetActive(false);
}

void UIPerkSelection::GetAll() {
  if (!IsOpen()) return;
  engine::Ref<UIPerkSelection> self(this);
  AdvertRules::ShowRV(RVPlacement::RV_PerkGetAll, [self] {
    // The panel is checked again because it may have closed or gone while the advert played.
    UIPerkSelection* s = self.Get();
    if (!s || !s->IsOpen()) return;
    const std::vector<Perk*> perks = s->Offer();
    if (perks.empty()) return;
    // Every card takes effect, and the level-up is one choice: one pick's
    // bookkeeping, so each banked level is granted once and the panel closes
    // once.
    s->gettingAll_ = true;
    // OnPerkChosen returns early while gettingAll_ is set, so no single perk in this loop can
    // close the panel.
    for (Perk* perk : perks) PerksService::SelectPerk(perk);
    s->gettingAll_ = false;
    s->ResetPerksPick();
    for (const auto& ref : s->perksView)
      if (UIPerk* card = ref.Get(); card && card->gameObject().activeSelf()) card->SetAnimation("Picked");
    GameManager* gm = GameManager::Instance();
    PlayerTracking::SendEvent(TrackEventType::perkChosen, gm ? gm->CurrentLevelInGame() : 0, false);
    // The first perk is left out here and goes to SelectUpgrade below as the one pick. With three
    // cards, the loop reports the second and third.
    for (std::size_t i = 1; i < perks.size(); ++i) CustomEventsAdapt::ActionPerkChosen(perks[i]->ToString());
    s->AfterPick(gm && gm->SelectUpgrade(perks.front()->ToString()));
  });
}

// Listeners are removed before the animations start, so a card on its way out cannot be chosen.
// Without a GameManager there is no further level, and the panel closes.
void UIPerkSelection::OnPerkChosen(Perk* perk) {
  if (!IsOpen() || gettingAll_ || !perk) return;
  GameManager* gm = GameManager::Instance();
  PlayerTracking::SendEvent(TrackEventType::perkChosen, gm ? gm->CurrentLevelInGame() : 0, false);
  ResetPerksPick();
  for (const auto& ref : perksView)
    if (UIPerk* card = ref.Get(); card && card->gameObject().activeSelf())
      card->SetAnimation(card->GetPerk() == perk ? "Picked" : "Out");
  AfterPick(gm && gm->SelectUpgrade(perk->ToString()));
}

void UIPerkSelection::AfterPick(bool anotherLevel) {
  // With a further banked level the panel stays, and the run draws its offer a
  // second later.
  if (!anotherLevel) ClosePanel();
}

// closing_ stays set until the canvas is off, so a second call in that time cannot end the
// selection twice.
void UIPerkSelection::ClosePanel() {
  if (closing_) return;
  closing_ = true;
  StartTask([this] { return ClosePanelAsync(); });
}

// With the default delays, the fade ends at 0.25 s, the ring fills at 0.35 s and the canvas goes
// off at 0.55 s. The canvas has to stay on through the fade, or the panel would vanish at once.
engine::Task<void> UIPerkSelection::ClosePanelAsync() {
  if (engine::GameObject* p = panel.Get()) FadePanel(*p, 0, panelOutTime);
  co_await engine::Delay(panelOutTime);
  // No owner: it touches only the ring, looked up when it fires, which fills even if the panel goes.
  AttXP().Forget();
  co_await engine::Delay(delayToClosePerksAfterSelect);
  // The canvas and closing_ are cleared before EndSelectionPerk, so if that call leads to a new
  // request to open, OpenModal does not turn it away as already open.
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
  closing_ = false;
  if (GameManager* gm = GameManager::Instance()) {
    // The get-all offer comes back one interval after it was last offered.
    if (gm->GetAllPerksTimer().IsDone()) gm->GetAllPerksTimer().Reset();
    gm->EndSelectionPerk();
  }
}

engine::Task<void> UIPerkSelection::AttXP() {
  co_await engine::Delay(delayToAttXP);
  if (UIExperienceRing* ring = UIExperienceRing::Find()) ring->SetXP(true);
}

// Raises one of the two events on every call, even when nothing has changed, so listeners must
// tolerate repeats.
void UIPerkSelection::SetGems() {
  const float gems = CurrencyManager::CurrentGems();
  if (engine::Text* t = gemsTxt.Get()) t->text = "<sprite name=\"gem\"> " + CurrenciesHelper::Format(gems);
  const int cost = RerollGemsCost();
  if (engine::Text* t = rerollCostText.Get()) t->text = "<sprite name=\"gem\"> " + std::to_string(cost);
  if (CurrencyManager::HasEnoughCurrency(CurrencyType::Gems, static_cast<float>(cost)))
    eventEnoughGems.Raise();
  else
    eventNotEnoughGems.Raise();
}

void UIPerkSelection::Update() {
  if (!IsOpen()) return;
  // The keys 1 to 3 tap the cards.
  constexpr engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3};
  // Bounded by both the cards and the keys. Pick makes the hidden and locked checks, so a key does
  // nothing while the advert gate holds.
  for (std::size_t i = 0; i < perksView.size() && i < std::size(keys); ++i)
    if (engine::Input::GetKeyDown(keys[i])) Pick(static_cast<int>(i));
}

namespace {

using Build = ScreenBuild;

// The image is made before the button because it becomes the button's target graphic. `label` is
// written only when the caller passes a pointer.
engine::Button* ButtonAt(engine::World& world, engine::GameObject& parent, const char* name, const char* sprite,
                         engine::Vector2 size, engine::Vector2 position, const std::string& text,
                         engine::Text** label = nullptr) {
  engine::RectTransform* r = Build::Rect(world, parent, name, size, position);
  auto* img = r->gameObject().AddComponent<engine::Image>();
  img->sprite = sprite;
  img->type = engine::ImageType::Sliced;
  auto* button = r->gameObject().AddComponent<engine::Button>();
  button->targetGraphic.Reset(img);
  engine::Text* t = Build::Label(world, r->gameObject(), text, 38);
  if (label) *label = t;
  return button;
}

}  // namespace

UIPerkSelection* UIPerkSelection::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("UIPerkSelection");
  // Stays inactive until the references are set, since OnAwake passes over any button it finds
  // unset. Activation therefore has to remain the last step.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 50;
  root->AddComponent<engine::CanvasScaler>();

  engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  panel->AddComponent<engine::CanvasGroup>();
  auto* shade = panel->AddComponent<engine::Image>();
  shade->color = engine::Color(0.05f, 0.06f, 0.1f, 0.72f);

  engine::RectTransform* heading = Build::Rect(world, *panel, "Heading", {900, 110}, {0, 420});
  engine::Text* title = Build::Label(world, heading->gameObject(), "LEVEL UP!", 72);
  title->color = engine::Color(1, 0.78f, 0.24f, 1);
  title->gameObject().AddComponent<engine::Outline>()->effectColor = engine::Color(0.12f, 0.14f, 0.2f, 1);
  engine::RectTransform* sub = Build::Rect(world, *panel, "Subtitle", {900, 60}, {0, 340});
  Build::Label(world, sub->gameObject(), "Choose a perk", 40)->fontStyle = engine::FontStyle::Normal;

  engine::RectTransform* gems = Build::Rect(world, *panel, "Gems", {300, 70}, {0, 0});
  // Anchored to the middle of the panel's top edge, so the -330 below is measured down from that
  // edge.
  gems->anchorMin = gems->anchorMax = {0.5f, 1};
  gems->anchoredPosition = {0, -330};
  engine::Text* gemsText = Build::Label(world, gems->gameObject(), "", 44);

  auto* selection = root->AddComponent<UIPerkSelection>();
  selection->SetDontDestroyOnLoad(false);
  selection->gemsTxt.Reset(gemsText);
  selection->panel.Reset(panel);

  engine::RectTransform* cards = Build::Rect(world, *panel, "Cards", {1000, 460}, {0, 60});
  for (int i = 0; i < PerksService::OFFER_SIZE; ++i) {
    UIPerk* card = UIPerk::Build(world, cards->gameObject(), "Perk " + std::to_string(i + 1));
    // Gives x = -330, 0 and 330 for the first three cards, a centred row. Another number of cards
    // needs another start value.
    card->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-330.0f + 330.0f * i, 0};
    // The order of adding is the order of the number keys and of Offer, so key 1 is the leftmost
    // card.
    selection->perksView.emplace_back(card);
  }

  engine::RectTransform* group = Build::Rect(world, *panel, "Rerolls", {900, 120}, {0, -290});
  selection->buttonsGroup.Reset(&group->gameObject());
  engine::Button* video = ButtonAt(world, group->gameObject(), "VideoReroll", "button_advert", {380, 110}, {-200, 0},
                                   "<sprite name=\"advert_badge\"> REROLL");
  selection->videoRerollButton.Reset(video);
  engine::Text* cost = nullptr;
  engine::Button* gem =
      ButtonAt(world, group->gameObject(), "GemReroll", "button_gem", {380, 110}, {200, 0}, "REROLL", nullptr);
  selection->gemRerollButton.Reset(gem);
  engine::RectTransform* costRect = Build::Rect(world, gem->gameObject(), "Cost", {200, 50}, {0, -82});
  cost = Build::Label(world, costRect->gameObject(), "", 34);
  selection->rerollCostText.Reset(cost);
  selection->gemlabel.Reset(&costRect->gameObject());
  // A child of the gem button, so it is hidden along with it. It starts inactive, and
  // ShowShortGems turns it on for a moment.
  engine::RectTransform* shortGems = Build::Rect(world, gem->gameObject(), "NotEnoughGems", {360, 50}, {0, 82});
  Build::Label(world, shortGems->gameObject(), "NOT ENOUGH GEMS", 30)->color = engine::Color(0.94f, 0.28f, 0.24f, 1);
  shortGems->gameObject().SetActive(false);
  selection->notEnoughtGemPopup.Reset(&shortGems->gameObject());

  engine::RectTransform* getAll = Build::Rect(world, *panel, "GetAll", {520, 120}, {0, -470});
  selection->getAllParent.Reset(&getAll->gameObject());
  selection->getAllButton.Reset(ButtonAt(world, getAll->gameObject(), "GetAllButton", "button_orange", {520, 120},
                                         {0, 0}, "<sprite name=\"advert_badge\"> GET ALL"));

  root->SetActive(true);
  return selection;
}

}  // namespace game
