#pragma once

#include <vector>

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// Global tuning numbers that belong to no single feature's table. The code carries the defaults;
// assets/data/Settings.json sets the values the game plays with. Read-only at run time.
class Settings : public SingletonSO<Settings> {
 public:
  // The rewarded-advert placements' names.
  static constexpr const char* DESCRIPTION_RV_GETALL = "RV_PerkGetAll";
  static constexpr const char* DESCRIPTION_RV_HEALTH_RECOVER = "RV_HealthRecover";
  static constexpr const char* DESCRIPTION_RV_REVIVE = "RV_Revive";
  static constexpr const char* DESCRIPTION_RV_REROLL = "RV_PerkReroll";
  static constexpr const char* DESCRIPTION_RV_FREE_COINS = "RV_ShopCoins";
  static constexpr const char* DESCRIPTION_RV_FREE_GEMS = "RV_ShopGems";
  static constexpr const char* DESCRIPTION_RV_STARTING_PACK = "RV_StartingPerk";
  static constexpr const char* DESCRIPTION_RV_DOUBLE_COINS = "RV_EndOfRunDoubleCoins";

  int initialStageInterstitial = 0;
  int interstitialCooldown = 0;           // seconds
  int interstitialCooldownStage = 0;      // stages
  int iapInterstitialTimerIncrease = 60;  // seconds
  // RV - Revive
  int reviveMaxPerLevel = 0;
  int snakeReturnTime = 0;  // seconds
  int reviveGemsCost = 0;
  // RV - Reroll
  int rerollGemsCost = 0;
  // RV - Store
  int freeCoinsMax = 0;
  int freeGemsMax = 0;
  // Gameplay - Projectile
  float ricochetReduction = 0.25f;
  std::vector<float> ghostReduction;  // per pierced target; the last entry beyond the list
  // Gameplay
  int levelToUnlockRVPerk = 0;
  int levelToCallReview = 0;
  float airStrikeTriggerDefault = 0.7f;  // fraction of the path length
  // Gameplay - Store
  int gemsInitialAmount = 0;

  COILFIRE_FIELDS(Settings, initialStageInterstitial, interstitialCooldown, interstitialCooldownStage,
                  iapInterstitialTimerIncrease, reviveMaxPerLevel, snakeReturnTime, reviveGemsCost, rerollGemsCost,
                  freeCoinsMax, freeGemsMax, ricochetReduction, ghostReduction, levelToUnlockRVPerk, levelToCallReview,
                  airStrikeTriggerDefault, gemsInitialAmount)

  int InitialStageInterstitial() const { return initialStageInterstitial; }
  int InterstitialCooldown() const { return interstitialCooldown; }
  int InterstitialCooldownStage() const { return interstitialCooldownStage; }
  int IapInterstitialTimerIncrease() const { return iapInterstitialTimerIncrease; }
  int ReviveMaxPerLevel() const { return reviveMaxPerLevel; }
  int SnakeReturnTime() const { return snakeReturnTime; }
  int ReviveGemsCost() const { return reviveGemsCost; }
  int RerollGemsCost() const { return rerollGemsCost; }
  int FreeCoinsMax() const { return freeCoinsMax; }
  int FreeGemsMax() const { return freeGemsMax; }
  float RicochetReduction() const { return ricochetReduction; }
  const std::vector<float>& GhostReduction() const { return ghostReduction; }
  int LevelToUnlockRVPerk() const { return levelToUnlockRVPerk; }
  int LevelToCallReview() const { return levelToCallReview; }
  float AirStrikeTriggerDefault() const { return airStrikeTriggerDefault; }
  float GemsInitialAmount() const { return static_cast<float>(gemsInitialAmount); }

  // Editor validation: ghostReduction must hold at least one entry, since its reader always takes
  // the last one for shots that pierced more targets than it lists.
  void OnLoaded() override;
};

}  // namespace game
