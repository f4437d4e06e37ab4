/*
 * Runs the in-run display: stage label, pause button, advert buttons and the win, revive and lose
 * panels. OnEnable subscribes to game events, whose handlers show or hide those parts, while
 * Update counts down the health offer. Two kinds of pause meet here: GameManager's flag, also set
 * around adverts, and pauseHeld_, which marks a pause made by the player through this display. The
 * win and revive panels open from tasks that first wait out a delay, and that delay stands still
 * while pauseHeld_ is set. Build assembles everything on two canvases.
 */
#include "game/screens/run/UIGameplay.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/Adverts.hpp"
#include "game/core/Cheats.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/screens/run/RunScreenBuild.hpp"
#include "game/screens/run/UILose.hpp"
#include "game/screens/run/UIRevive.hpp"
#include "game/screens/run/UIStageIndicator.hpp"
#include "game/screens/run/UIWin.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/screens/xp/UIExperienceRing.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIGameplay, engine::Behaviour);

namespace {

// A button that was not assigned or no longer exists is skipped, so the callers need no checks of
// their own.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

// This reads the button's own flag, not its parents'. A button under a hidden in-game panel still
// counts as shown, and a missing one counts as hidden.
bool Shown(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b && b->gameObject().activeSelf();
}

void ShowPanel(engine::Component* panel, bool shown) {
  if (panel) panel->gameObject().SetActive(shown);
}

void EnableRing(bool enable) {
  if (UIExperienceRing* ring = UIExperienceRing::Find()) ring->EnableXPBar(enable);
}

}  // namespace

// Without a WinStreakConfig the helper counts as inactive, and the ordinary revive panel is used.
bool UIGameplay::HelperActive() {
  const WinStreakConfig* streak = WinStreakConfig::Instance();
  return streak && streak->HelperFreeActive();
}

// The helper panel is chosen only while the helper is active and the panel exists; otherwise the
// ordinary one is returned, which may be null. The answer can change during a run, so code that
// hides the revive panel hides both.
UIRevive* UIGameplay::CurrentPanelRevive() const {
  if (HelperActive())
    if (UIRevive* helper = panelHelperRevive.Get()) return helper;
  return panelRevive.Get();
}

// Death arrives through separate events: GameManager's player death starts the delayed revive
// offer, while PlayerHealth's died event opens the lose panel at once.
void UIGameplay::OnEnable() {
  ListenWhileEnabled(EnvironmentManager::OnEnvironmentGenerated, &UIGameplay::OnEnvironmentSelected);
  ListenWhileEnabled(PlayerHealth::OnDied(), &UIGameplay::OpenLosePanel);
  ListenWhileEnabled(PlayerHealth::OnReviveOffer(), &UIGameplay::OnReviveOffer);
  ListenWhileEnabled(GameManager::OnPlayerDeath(), &UIGameplay::OpenRevivePanel);
  ListenWhileEnabled(GameManager::OnPlayerRevived(), &UIGameplay::OnPlayerRevived);
  ListenWhileEnabled(StageManager::OnSnakeEntranceCompleted(), &UIGameplay::OnLevelStarted);
  ListenWhileEnabled(StageManager::OnStageCompleted(), [this] {
    OpenWinPanel();
    AttLevelInfo();
  });
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &UIGameplay::OnSubstageCompleted);
  // Whoever ended the pause (the panel's own close button, Escape), it is over.
  ListenWhileEnabled(GameManager::OnReturnGame(), [this] { pauseHeld_ = false; });
}

void UIGameplay::Start() {
  WriteStageLabel();
  if (engine::Button* b = btnAdPerk.Get()) b->onClick.Add([this] { OnGetPerkWithAd(); });
  if (engine::Button* b = btnRecoverHealth.Get()) b->onClick.Add([this] { OnHealthRecoverWithAd(); });
  if (engine::Button* b = btnPause.Get()) b->onClick.Add([this] { PauseGame(); });
  SetShown(btnRecoverHealth, false);
  const int level = StagesProgression::CurrentStageLevel();
  const Settings* settings = Settings::Instance();
  const int unlock = settings ? settings->LevelToUnlockRVPerk() : 0;
  // Stage levels count from zero here, so `level > 1` keeps the free perk off the stages labelled
  // 1 and 2. With an unlock level of 5 it first appears on the stage labelled 6; without Settings
  // the unlock is 0 and only the second test matters.
  SetShown(btnAdPerk, level >= unlock && level > 1);
  perkRVConsumed = false;
  // Pausing stays unavailable until the snake's entrance completes and OnLevelStarted shows the
  // button.
  EnablePauseButton(false);
  // A panel assigned beforehand is kept; the search only fills an empty reference. If none is
  // found, pausing falls back to GameManager.
  if (!pausePanel) pausePanel.Reset(world().FindObjectOfType<UISettings>());
  EnableUI(Cheats::hud);
}

void UIGameplay::WriteStageLabel() {
  if (engine::Text* t = txtLevel.Get()) t->text = "Stage " + std::to_string(StagesProgression::CurrentStageLevel() + 1);
}

// Records the display's master switch as well as applying it, and EnableInGamePanel obeys that
// record later.
void UIGameplay::EnableUI(bool enable) {
  uiEnabled = enable;
  if (engine::GameObject* p = panelInGame.Get()) p->SetActive(enable);
}

// Showing needs both the request and uiEnabled, so a display switched off stays hidden when a
// level starts or the player revives. Hiding works either way.
void UIGameplay::EnableInGamePanel(bool enable) {
  if (engine::GameObject* p = panelInGame.Get()) p->SetActive(enable && uiEnabled);
}

void UIGameplay::EnablePauseButton(bool enable) { SetShown(btnPause, enable); }

void UIGameplay::Update() {
  // The timer is created by the first offer, so before that there is nothing to count.
  if (!healthOfferTimer) return;
  Brightforge::Timer& timer = *healthOfferTimer;
  if (Shown(btnRecoverHealth)) {
    // Seconds are rounded to the nearest whole number, so 2.6 left reads 3 and 0.4 reads 0. With 2
    // of 5 seconds left the ring below is filled to 0.4.
    if (engine::Text* t = txtCountDown.Get()) t->text = std::to_string(std::lround(std::max(0.0f, timer.Remaining())));
    // An offer of no time shows an empty ring rather than a division by zero.
    if (engine::Image* fill = sliderCountDown.Get())
      fill->fillAmount = timer.duration > 0 ? timer.Remaining() / timer.duration : 0;
  }
  // The offer waits while the run does (a pause, a level-up, an advert).
  if (GameManager::IsPaused() || pauseHeld_) return;
  if (timer.Tick(engine::Time::deltaTime())) HideRecoverHealth();
}

void UIGameplay::HideRecoverHealth() { SetShown(btnRecoverHealth, false); }

// A later offer reuses the timer and starts it over with the new duration. A zero or negative
// duration is clamped to 0 and leaves the button hidden.
void UIGameplay::OnReviveOffer(float duration) {
  if (!healthOfferTimer) healthOfferTimer = std::make_unique<Brightforge::Timer>(0.0f, true);
  healthOfferTimer->duration = std::max(0.0f, duration);
  healthOfferTimer->Reset();
  SetShown(btnRecoverHealth, healthOfferTimer->duration > 0);
}

void UIGameplay::OnHealthRecoverWithAd() {
  // Only while the offer stands and the run is under way: an advert does not wake a run held by
  // a death or a level-up.
  if (!Shown(btnRecoverHealth) || GameManager::IsPaused() || !AdvertRules::HasRV()) return;
  const char* location = PlacementName(RVPlacement::RV_HealthRecover);
  CustomEventsAdapt::RewardedAdStart(location);
  // The pause comes before the advert call, so the run is already held when either callback can
  // run. If ShowRV reports that nothing was shown, the pause is undone below.
  GameManager::SetIsPaused(true);
  const bool shown = AdvertRules::ShowRV(
      RVPlacement::RV_HealthRecover,
      [self = engine::Ref<UIGameplay>(this), location] {
        AnalyticsService::RewardVideoCollect(location, 0);
        if (PlayerHealth* health = engine::World::Current().FindObjectOfType<PlayerHealth>()) health->HealRV();
        if (UIGameplay* ui = self.Get()) ui->HideRecoverHealth();
        CustomEventsAdapt::RewardedAdComplete(location);
      },
      [] {
        Debugger::Log("RV Closed");
        if (!GameManager::IsEvolving()) GameManager::SetIsPaused(false);
      });
  if (!shown) GameManager::SetIsPaused(false);
}

// The perk is granted once per display: perkRVConsumed is tested before the advert and again when
// the reward arrives, and Start clears it.
void UIGameplay::OnGetPerkWithAd() {
  if (GameManager::IsEvolving() || GameManager::IsPaused() || perkRVConsumed || !AdvertRules::HasRV()) return;
  const char* location = PlacementName(RVPlacement::RV_StartingPerk);
  AnalyticsService::RewardVideoShow(location);
  CustomEventsAdapt::RewardedAdStart(location);
  GameManager::SetIsPaused(true);
  const bool shown = AdvertRules::ShowRV(
      RVPlacement::RV_StartingPerk,
      [self = engine::Ref<UIGameplay>(this), location] {
        UIGameplay* ui = self.Get();
        if (!ui || ui->perkRVConsumed) return;
        // Set before LevelUp, so the perk is already marked as spent while the level-up and its
        // listeners run.
        ui->perkRVConsumed = true;
        if (GameManager* gm = GameManager::Instance()) gm->LevelUp();
        SetShown(ui->btnAdPerk, false);
        CustomEventsAdapt::ActionStartingPerkUsed();
        CustomEventsAdapt::RewardedAdComplete(location);
      },
      [] {
        Debugger::Log("RV Closed");
        // The level-up the advert paid for holds the run until its perk is chosen.
        if (!GameManager::IsEvolving()) GameManager::SetIsPaused(false);
      });
  if (!shown) GameManager::SetIsPaused(false);
}

void UIGameplay::OnEnvironmentSelected(Environment* environment) {
  if (!environment) return;
  // The theme's colour replaces the whole fog colour, alpha included. The faintness comes from the
  // CanvasGroup that Build puts above both bands, so it survives this write.
  if (engine::Image* i = topFog.Get()) i->color = environment->ColorFOG();
  if (engine::Image* i = bottomFog.Get()) i->color = environment->ColorFOG();
}

// Runs when the snake's entrance ends, and brings back the pause button that a completed substage
// hid.
void UIGameplay::OnLevelStarted() {
  EnableInGamePanel(true);
  EnablePauseButton(true);
}

void UIGameplay::AttLevelInfo() { WriteStageLabel(); }

void UIGameplay::OnSubstageCompleted() { EnablePauseButton(false); }

// The button must be shown as well as the run being active, so hiding it also blocks pause
// requests that come from elsewhere. A missing StageManager means no pause.
bool UIGameplay::CanPause() const {
  const StageManager* stages = StageManager::Instance();
  return !pauseHeld_ && Shown(btnPause) && stages && stages->SnakeEntranceDone() && GameManager::IsStarted() &&
         !GameManager::IsPaused() && !GameManager::IsGameOver() && !GameManager::IsEvolving();
}

void UIGameplay::PauseGame() {
  if (!CanPause()) return;
  // Set before the panel opens, so the delays and the health offer already stand still when the
  // panel's own code runs.
  pauseHeld_ = true;
  if (UISettings* panel = pausePanel.Get()) {
    panel->OpenPanel();  // opening the options pauses the run
  } else if (GameManager* gm = GameManager::Instance()) {
    gm->PauseGame();
  }
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
}

// Acts only on a pause recorded by pauseHeld_, so it cannot resume a run held by an advert or a
// level-up. A pause closed by other means has already cleared the flag through OnReturnGame.
void UIGameplay::ResumeGame() {
  if (!pauseHeld_) return;
  if (UISettings* panel = pausePanel.Get()) {
    panel->ClosePanel();  // closing them resumes the run
  } else if (GameManager* gm = GameManager::Instance()) {
    gm->ReturnGame();
  }
  pauseHeld_ = false;
}

engine::Task<void> UIGameplay::WaitUnpaused(float seconds) {
  // Whole milliseconds, as the panels' waits have always counted them.
  double left = static_cast<int>(seconds * 1000) / 1000.0;
  while (left > 0) {
    co_await engine::DelayFrames(1);
    if (!pauseHeld_) left -= engine::Time::deltaTime();
  }
}

void UIGameplay::OpenWinPanel() {
  EnablePauseButton(false);
  // The sequence is this display's task, so it ends with the scene.
  StartTask([this] { return OpenWinPanelAsync(); });
}

engine::Task<void> UIGameplay::OpenWinPanelAsync() {
  if (winShown_) co_return;
  // Marked before the wait, so a second stage-completed event arriving during the delay ends here
  // instead of opening the panel again.
  winShown_ = true;
  co_await WaitUnpaused(delayToCallWinPanel);
  EnableInGamePanel(false);
  EnableRing(false);
  ShowPanel(panelWin.Get(), true);
}

void UIGameplay::OpenRevivePanel() {
  EnablePauseButton(false);
  StartTask([this] { return OpenRevivePanelAsync(); });
}

engine::Task<void> UIGameplay::OpenRevivePanelAsync() {
  co_await WaitUnpaused(delayToCallRevivePanel);
  EnableInGamePanel(false);
  EnableRing(false);
  GameManager* gm = GameManager::Instance();
  // The choice is made after the delay, so it uses the revive and helper state of that moment. If
  // no revive is allowed or no panel exists, the run ends instead.
  if (gm && gm->CanRevive() && CurrentPanelRevive()) {
    ShowPanel(CurrentPanelRevive(), true);
  } else if (gm) {
    gm->GameOver();  // its loss event opens the lose panel
  }
}

void UIGameplay::OpenLosePanel() {
  // A run left from the pause screen is over too (its loss is reported), but it pays nothing.
  if (loseShown_ || GameManager::IsGameOver()) return;
  // Later calls stop at the test above, so the panel opens and the end-of-level event is sent only
  // once.
  loseShown_ = true;
  EnablePauseButton(false);
  // Either revive panel may be up, depending on the helper's state when it opened, so both are
  // hidden before the lose panel shows.
  ShowPanel(panelRevive.Get(), false);
  ShowPanel(panelHelperRevive.Get(), false);
  ShowPanel(panelLose.Get(), true);
  PlayerTracking::SendEvent(TrackEventType::showEndLevel, 0, false);
}

// Undoes what the revive sequence hid: the in-game panel, the experience ring and the pause
// button. The panel still stays hidden if the display is switched off.
void UIGameplay::OnPlayerRevived() {
  EnableInGamePanel(true);
  EnableRing(true);
  ShowPanel(panelRevive.Get(), false);
  ShowPanel(panelHelperRevive.Get(), false);
  EnablePauseButton(true);
}

// Two flags guard the reward: doubling_ covers an advert in progress, doubled_ a reward already
// paid. Closing an advert without the reward clears only doubling_, so the player can try again;
// once paid, every further call returns at once.
void UIGameplay::OnDoubleCoinsWithAd(float coinsEarned, bool /*isWin*/) {
  if (doubled_ || doubling_) return;
  const char* location = PlacementName(RVPlacement::RV_EndOfRunDoubleCoins);
  CustomEventsAdapt::RewardedAdStart(location, "Coins");
  // Set before ShowRV, because a close callback that ran during the call would otherwise have its
  // reset overwritten.
  doubling_ = true;
  engine::Ref<UIGameplay> self(this);
  const bool shown = AdvertRules::ShowRV(
      RVPlacement::RV_EndOfRunDoubleCoins,
      [self, coinsEarned, location] {
        UIGameplay* ui = self.Get();
        // One doubling per run, and none once the scene is gone.
        if (!ui || ui->doubled_) return;
        ui->doubled_ = true;
        CurrencyManager::AddCurrency(CurrencyType::Coins, coinsEarned);
        // Raised after the coins are added, so listeners that read the balance see the new amount.
        if (!OnDoubleCoins.Empty()) OnDoubleCoins.Raise();
        CustomEventsAdapt::RewardedAdComplete(location, "Coins");
      },
      [self] {
        Debugger::Log("RV Closed");
        if (UIGameplay* ui = self.Get()) ui->doubling_ = false;
      });
  if (!shown) doubling_ = false;
}

namespace {

constexpr int kMostSubstages = 5;

// The anchor and pivot share `anchorY`, so the 260-high band grows inward from its edge: 1 hangs
// it from the top, 0 stands it on the bottom, both at full width.
engine::Image* FogBand(engine::World& world, engine::GameObject& parent, const char* name, float anchorY) {
  engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = {0, anchorY};
  r->anchorMax = {1, anchorY};
  r->pivot = {0.5f, anchorY};
  r->sizeDelta = {0, 260};
  auto* image = g->AddComponent<engine::Image>();
  image->raycastTarget = false;
  return image;
}

// A round side button paid by an advert, with its icon and caption.
engine::Button* SideButton(engine::World& world, engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                           engine::Vector2 position, const char* icon, const char* caption) {
  using B = RunScreenBuild;
  engine::RectTransform* r = ScreenBuild::Rect(world, parent, name, {190, 190}, position, anchor);
  auto* back = r->gameObject().AddComponent<engine::Image>();
  back->sprite = "button_advert";
  back->type = engine::ImageType::Sliced;
  auto* button = r->gameObject().AddComponent<engine::Button>();
  button->targetGraphic.Reset(back);
  B::Icon(world, r->gameObject(), icon, {96, 96}, {0, 22});
  engine::Text* t = B::Line(world, r->gameObject(), "Caption", caption, 30, {0, -58}, engine::Color(1, 1, 1, 1), 190);
  t->gameObject().AddComponent<engine::Outline>()->effectColor = B::Ink();
  B::Icon(world, r->gameObject(), "advert_badge", {56, 56}, {72, 72});
  return button;
}

}  // namespace

// Both canvases are inactive while they are filled and are activated at the end, when the
// references are set. The run-end canvas is activated before the display that controls it.
UIGameplay* UIGameplay::Build(engine::World& world) {
  using B = RunScreenBuild;
  engine::GameObject* root = B::Canvas(world, "UIGameplay", 30);
  root->SetActive(false);
  auto* ui = root->AddComponent<UIGameplay>();
  ui->SetDontDestroyOnLoad(false);

  // The theme's fog over the far and near ends of the stage, faint.
  engine::GameObject* fog = world.CreateGameObject("Fog", &root->transform());
  fog->AddComponent<engine::RectTransform>()->Stretch();
  fog->AddComponent<engine::CanvasGroup>()->alpha = 0.3f;
  ui->topFog.Reset(FogBand(world, *fog, "TopFog", 1));
  ui->bottomFog.Reset(FogBand(world, *fog, "BottomFog", 0));

  engine::GameObject* panel = world.CreateGameObject("PanelInGame", &root->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  ui->panelInGame.Reset(panel);

  engine::RectTransform* label = ScreenBuild::Rect(world, *panel, "StageLabel", {600, 90}, {0, -90}, {0.5f, 1});
  engine::Text* level = ScreenBuild::Label(world, label->gameObject(), "Stage 1", 58);
  level->raycastTarget = false;
  level->gameObject().AddComponent<engine::Outline>()->effectColor = B::Ink();
  ui->txtLevel.Reset(level);
  UIStageIndicator* dots = UIStageIndicator::Build(world, *panel, kMostSubstages);
  if (auto* r = dots->gameObject().GetComponent<engine::RectTransform>()) {
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->anchoredPosition = {0, -170};
  }

  // Built at the centre and then moved to the top right corner. With a centred pivot, an offset of
  // 85 leaves 25 units between the 120-wide button and each edge.
  engine::Button* pause = B::Button(world, *panel, "Pause", "button", {120, 120}, {0, 0}, "II", 54);
  if (auto* r = pause->gameObject().GetComponent<engine::RectTransform>()) {
    r->anchorMin = r->anchorMax = {1, 1};
    r->anchoredPosition = {-85, -85};
  }
  ui->btnPause.Reset(pause);

  ui->btnAdPerk.Reset(SideButton(world, *panel, "StartingPerk", {0, 0.5f}, {130, 260}, "star", "FREE PERK"));
  // The caption is empty because the countdown seconds, added below, take the same place at -58.
  engine::Button* recover = SideButton(world, *panel, "RecoverHealth", {1, 0.5f}, {-130, 260}, "heart", "");
  ui->btnRecoverHealth.Reset(recover);
  // The ring is 220 wide around a 190 button, so it shows past the edge, and as an Icon it lets
  // clicks through. Update drives its radial fill.
  engine::Image* countdown = B::Icon(world, recover->gameObject(), "ring", {220, 220}, {0, 0});
  countdown->type = engine::ImageType::Filled;
  countdown->fillMethod = engine::FillMethod::Radial360;
  countdown->color = engine::Color(1, 0.78f, 0.24f, 1);
  ui->sliderCountDown.Reset(countdown);
  engine::Text* seconds =
      B::Line(world, recover->gameObject(), "Seconds", "", 40, {0, -58}, engine::Color(1, 1, 1, 1), 190);
  seconds->gameObject().AddComponent<engine::Outline>()->effectColor = B::Ink();
  ui->txtCountDown.Reset(seconds);

  // The run-end panels over the perk choice and the counters, under the pause screen.
  engine::GameObject* ends = B::Canvas(world, "RunEndPanels", 60);
  ends->SetActive(false);
  engine::GameObject* frame = world.CreateGameObject("Frame", &ends->transform());
  frame->AddComponent<engine::RectTransform>()->Stretch();
  ui->panelWin.Reset(UIWin::Build(world, *frame));
  ui->panelLose.Reset(UILose::Build(world, *frame));
  ui->panelRevive.Reset(UIRevive::Build(world, *frame, "PanelRevive"));
  ui->panelHelperRevive.Reset(UIRevive::Build(world, *frame, "PanelHelperRevive"));
  ends->SetActive(true);

  root->SetActive(true);
  return ui;
}

}  // namespace game
