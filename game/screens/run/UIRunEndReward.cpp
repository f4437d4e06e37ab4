/*
 * Works out and pays the coins of a finished run, shows them doubled after an advert, and loads
 * the menu. Doubling takes two steps: the button only asks UIGameplay for the advert, and the
 * panel changes its figures when the OnDoubleCoins event comes back. Separate flags for paid,
 * doubled and leaving let each step happen once, whichever order the calls arrive in.
 */
#include "game/screens/run/UIRunEndReward.hpp"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT(UIRunEndReward, engine::Behaviour);

namespace {

using Brightforge::Helpers::Helpers;

// Without a game manager or its table, the default multiplier applies, so the reward can still be
// computed.
float CoinsMultiplier(int row) {
  const GameManager* gm = GameManager::Instance();
  const LevelMultipliers* table = gm ? gm->GetLevelMultipliersTable() : nullptr;
  return (table ? table->GetLevelMulti(row) : LevelMulti::Default()).coinsMultiplier;
}

// The doubled win's amount as a plain number: up to seven significant digits, never abbreviated.
std::string Plain(float value) {
  char text[32];
  // The format drops trailing zeros: 140 gives "140" and 87.5 gives "87.5".
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

// "x" and the amount, appended: "x" + std::string&& trips a false -Wrestrict in GCC 12 at -O3.
std::string Times(const std::string& amount) {
  std::string text = "x";
  text += amount;
  return text;
}

}  // namespace

void UIRunEndReward::OnEnable() { ListenWhileEnabled(UIGameplay::OnDoubleCoins, &UIRunEndReward::DoubledCoins); }

void UIRunEndReward::Init() {
  // Both Start and Leave come here, so the second call must not pay again.
  if (paid_) return;
  paid_ = true;
  // With a multiplier of 1.5, a win earns 70 * 1.5 = 105 and a loss 35 * 1.5 = 52.5. The currency
  // manager is given the unrounded amount; only the analytics figure is rounded.
  coinsEarned = (isWin_ ? WIN_REWARD : LOSE_REWARD) * CoinsMultiplier(RewardRow());
  if (engine::Text* t = txtCoinsReward.Get()) t->text = Times(CurrenciesHelper::Format(coinsEarned));
  CurrencyManager::AddCurrency(CurrencyType::Coins, coinsEarned);
  VrokAnaliticsSource::Economy_FinalLevelRwd(Helpers::RoundToInt(coinsEarned), isWin_);
}

void UIRunEndReward::DoubleCoins() {
  if (doubled_ || leaving_) return;
  PlayerTracking::SendEvent(TrackEventType::ClickDouble, 0, isWin_);
  if (UIGameplay* ui = UIGameplay::Instance()) ui->OnDoubleCoinsWithAd(coinsEarned, false);
}

void UIRunEndReward::DoubledCoins() {
  // Only a panel on the screen answers, and only once.
  if (doubled_ || !paid_) return;
  doubled_ = true;
  engine::Button* button = btnDoubleCoins.Get();
  if (button && isWin_) button->interactable = false;
  // Changes the figure held and shown, for instance 105 to 210; this method itself adds no
  // currency.
  coinsEarned *= 2;
  if (engine::Text* t = txtCoinsReward.Get())
    t->text = Times(isWin_ ? Plain(coinsEarned) : CurrenciesHelper::Format(coinsEarned));
  if (button) button->gameObject().SetActive(false);
  VrokAnaliticsSource::Economy_DoubleCoins(Helpers::RoundToInt(coinsEarned), isWin_ ? "win_screen" : "lose_screen");
}

void UIRunEndReward::Leave(engine::Button* pressed) {
  if (leaving_) return;
  // Set before anything else, so a second press cannot load the menu twice; it also stops
  // DoubleCoins from asking for an advert on the way out.
  leaving_ = true;
  Init();  // a panel left before its first frame still pays
  PlayerTracking::SendEvent(TrackEventType::clickClaim, 0, isWin_);
  if (pressed && isWin_) pressed->interactable = false;
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
  SceneLoader::Load(SceneNames::kMenu, 0, true);
}

}  // namespace game
