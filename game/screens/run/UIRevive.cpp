/*
 * Runs the timed revive offer, from the countdown to one of three ends: defeat, a revive by advert
 * or a revive by gems. Enabling the panel resets the offer and Update drains the time. Two flags
 * steer it: decided_ closes the showing to further answers, while reviveRequested only stops the
 * countdown during an advert. The outcome itself is carried out by GameManager, and sounds are
 * switched along the way.
 */
#include "game/screens/run/UIRevive.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/core/Adverts.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/screens/run/RunScreenBuild.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIRevive, engine::Behaviour);

namespace {

// The label, the balance check and the charge all take the price from here, so they agree. Without
// settings the price is 0.
int ReviveGemsCost() {
  const Settings* settings = Settings::Instance();
  return settings ? settings->ReviveGemsCost() : 0;
}

void Ambient(AudioType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAmbientSound(type);
}

// A revive is open only while the run is lost but not over, and revives remain.
bool MayRevive() {
  const GameManager* gm = GameManager::Instance();
  return gm && !GameManager::IsGameOver() && gm->CanRevive();
}

}  // namespace

// Connected here and not in OnEnable, because the panel can be shown more than once and each extra
// listener would run its handler again on a single press.
void UIRevive::Awake() {
  if (engine::Button* b = btnReviveRV.Get()) b->onClick.Add([this] { ReviveRV(); });
  if (engine::Button* b = btnReviveGem.Get()) b->onClick.Add([this] { ReviveGems(); });
  if (engine::Button* b = btnCancel.Get()) b->onClick.Add([this] { Defeat(); });
}

void UIRevive::OnEnable() {
  SetGems();
  // Each showing is a fresh offer: the whole countdown, nothing pending.
  decided_ = false;
  // A showing that ended with a watched advert leaves this flag true; if it were kept, the next
  // countdown would never move.
  reviveRequested = false;
  InitialSliderSettings();
  SetText();
  if (SoundManager* sound = SoundManager::Instance()) {
    // Within this class only SoundResume starts the music again, so it stays off after a defeat.
    sound->StopMusic();
    sound->PlayAmbientSound(AudioType::sfxReviveOffer);
  }
  const StageData* stage = ProgressService::GetProgress<StageData>();
  // Gems are offered from saved level 3 upwards; at level 2, or without stage data, both the
  // button and its price are hidden.
  const bool gems = stage && stage->stageLevel > 2;
  if (engine::Button* b = btnReviveGem.Get()) b->gameObject().SetActive(gems);
  if (engine::GameObject* g = gemLabel.Get()) g->SetActive(gems);
  if (engine::GameObject* g = notEnoughtGemPopup.Get()) g->SetActive(false);
}

// Raises exactly one of the two events per call, whether or not a balance text is set.
void UIRevive::SetGems() {
  if (engine::Text* t = txtGems.Get()) t->text = CurrenciesHelper::Format(CurrencyManager::CurrentGems());
  if (CurrencyManager::HasEnoughCurrency(CurrencyType::Gems, static_cast<float>(ReviveGemsCost())))
    eventEnoughGems.Raise();
  else
    eventNotEnoughGems.Raise();
}

void UIRevive::InitialSliderSettings() {
  currentTime = timeToDecide;
  if (engine::Slider* bar = timeBar.Get()) {
    bar->maxValue = timeToDecide;
    // Set without notification, so that listeners to the slider do not take the reset for a change
    // made by the player.
    bar->SetValueWithoutNotify(timeToDecide);
  }
  if (engine::Image* fill = imgTimer.Get()) fill->fillAmount = 1;
}

void UIRevive::SetText() {
  if (engine::Text* t = txtReviveCost.Get()) t->text = "<sprite index=0> " + std::to_string(ReviveGemsCost());
}

void UIRevive::Update() {
  if (decided_) return;
  if (!reviveRequested) {
    // Tested before the subtraction, so the frame that uses up the time still draws an empty ring
    // and the defeat follows on the next update.
    if (currentTime <= 0) {
      Defeat();
      return;
    }
    currentTime -= engine::Time::deltaTime();
    // With 5 seconds to decide and 3 left, the ring is filled to 0.6. The test keeps a zero
    // duration from being divided by.
    if (engine::Image* fill = imgTimer.Get()) fill->fillAmount = timeToDecide > 0 ? currentTime / timeToDecide : 0;
    if (engine::Slider* bar = timeBar.Get()) bar->SetValueWithoutNotify(currentTime);
  }
  // Rounded to the nearest second: 2.6 reads 3 and 0.4 already reads 0 while the offer is still
  // open. The clamp keeps the last step, which may go below zero, from showing a negative number.
  // The text is also refreshed while an advert holds the countdown.
  if (engine::Text* t = txtTime.Get()) t->text = std::to_string(std::lround(std::max(0.0f, currentTime)));
}

// Reached from the cancel button and from the spent countdown. The flag is set before GameOver, so
// anything that call triggers finds this offer already closed.
void UIRevive::Defeat() {
  if (decided_) return;
  decided_ = true;
  Ambient(AudioType::sfxAmbient);
  if (GameManager* gm = GameManager::Instance()) gm->GameOver();  // its loss event opens the lose panel
  gameObject().SetActive(false);
}

void UIRevive::ReviveRV() {
  // An advert closed before its end leaves the choice open again, the countdown still stopped.
  if (decided_) return;
  Ambient(AudioType::sfxAmbient);
  if (!MayRevive()) return;
  reviveRequested = true;
  // The callback keeps only this pointer, so the name must outlive the advert.
  const char* location = PlacementName(RVPlacement::RV_Revive);
  CustomEventsAdapt::RewardedAdStart(location);
  // The panel may be destroyed while the advert plays, so the callback holds a reference it can
  // test and not a bare this.
  engine::Ref<UIRevive> self(this);
  const bool shown = AdvertRules::ShowRV(
      RVPlacement::RV_Revive,
      [self, location] {
        UIRevive* panel = self.Get();
        // Checked again because time has passed since the press: the offer may have been cancelled
        // or the run ended meanwhile.
        if (!panel || panel->decided_ || !MayRevive()) return;
        panel->decided_ = true;
        if (GameManager* gm = GameManager::Instance()) gm->RevivePlayer();
        CustomEventsAdapt::RewardedAdComplete(location);
        panel->SoundResume();
        CustomEventsAdapt::ActionReviveUsed();
      },
      [] { Debugger::Log("RV Closed"); });
  if (!shown) {
    // No advert to watch: the offer stays, gems and all, with its countdown running.
    reviveRequested = false;
    Ambient(AudioType::sfxReviveOffer);
  }
}

void UIRevive::ReviveGems() {
  if (decided_ || !MayRevive()) return;
  // The charge comes after the MayRevive test, so no gems are taken for a revive that cannot be
  // given. When the gems fall short, decided_ stays false and the countdown goes on under the
  // message.
  if (!CurrencyManager::RemoveCurrency(CurrencyType::Gems, static_cast<float>(ReviveGemsCost()))) {
    StartTask([this] { return ShowShortGems(); });
    return;
  }
  decided_ = true;
  Ambient(AudioType::sfxAmbient);
  if (GameManager* gm = GameManager::Instance()) gm->RevivePlayer();
  CustomEventsAdapt::ActionReviveUsed();
  VrokAnaliticsSource::Economy_Revive();
  SoundResume();
}

// The reference is copied into the coroutine, so the part after the 0.8 second wait does not touch
// the panel's own fields.
engine::Task<void> UIRevive::ShowShortGems() {
  engine::Ref<engine::GameObject> shown = notEnoughtGemPopup;
  if (engine::GameObject* g = shown.Get()) g->SetActive(true);
  co_await engine::Delay(0.8);
  if (engine::GameObject* g = shown.Get()) g->SetActive(false);
}

void UIRevive::SoundResume() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayMusic(AudioType::bgmGameplay);
    sound->PlayAmbientSound(AudioType::sfxAmbient);
  }
}

// Leaves txtGems and timeBar unset; the methods that use them test for that.
UIRevive* UIRevive::Build(engine::World& world, engine::GameObject& parent, const char* name) {
  using B = RunScreenBuild;
  engine::GameObject* panel = B::Panel(world, parent, name);
  // Inactive while it is set up, so that its first showing is its first enable.
  panel->SetActive(false);
  auto* revive = panel->AddComponent<UIRevive>();
  B::Title(world, *panel, "REVIVE?", {0, 560});
  engine::GameObject* card = B::Card(world, *panel, {780, 820}, {0, 20});

  engine::Image* ring = B::Icon(world, *card, "ring", {260, 260}, {0, 220});
  ring->color = engine::Color(0.25f, 0.3f, 0.42f, 1);
  engine::Image* fill = B::Icon(world, *card, "ring", {260, 260}, {0, 220});
  fill->color = engine::Color(0.36f, 0.82f, 0.42f, 1);
  // The green ring lies over a dark one of the same size and place, so a shrinking fill uncovers
  // the dark ring as time runs out.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  revive->imgTimer.Reset(fill);
  B::Icon(world, *card, "heart", {120, 120}, {0, 220});
  revive->txtTime.Reset(B::Line(world, *card, "Time", "", 60, {0, 60}, B::Ink()));

  revive->btnReviveRV.Reset(B::Button(world, *card, "ReviveRV", "button_advert", {560, 120}, {0, -70},
                                      "<sprite name=\"advert_badge\"> REVIVE"));
  engine::Button* gem = B::Button(world, *card, "ReviveGem", "button_gem", {560, 120}, {0, -220}, "REVIVE");
  revive->btnReviveGem.Reset(gem);
  engine::Text* cost = B::Line(world, *card, "GemCost", "", 36, {0, -310}, B::Ink());
  revive->txtReviveCost.Reset(cost);
  // OnEnable switches this parent as a whole, so it must hold nothing that should stay visible
  // when gems are not offered.
  revive->gemLabel.Reset(&cost->gameObject().transform().parent()->gameObject());
  engine::Text* shortGems = B::Line(world, gem->gameObject(), "NotEnoughGems", "NOT ENOUGH GEMS", 30, {0, 86},
                                    engine::Color(0.94f, 0.28f, 0.24f, 1), 400);
  // Not hidden here, since OnEnable turns it off at each showing. Its place under the gem button
  // means it disappears along with that button.
  revive->notEnoughtGemPopup.Reset(&shortGems->gameObject().transform().parent()->gameObject());

  revive->btnCancel.Reset(
      B::Button(world, *panel, "Cancel", "button_disabled", {380, 100}, {0, -500}, "NO THANKS", 40));
  return revive;
}

}  // namespace game
