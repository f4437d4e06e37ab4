/*
 * Carries out the cheats behind the debug panel and the test scene's level-up key. Those that act
 * on the scene look up their target at the moment of the call and do nothing when it is absent, so
 * no pointer outlives a scene. SetLevel, SetUpgradeLevel and ResetSave change the stored progress
 * first, write it out, and only then load the entry scene.
 */
#include "game/core/Cheats.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/debug/SceneObject.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

namespace {

constexpr float kFullAmount = 1000000000;
constexpr int kBoosterGunLevel = 40;

void ToggleAudioFlag(AudioState flag) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  // XOR flips just this flag: from Music and SFX together, Music leaves SFX alone, and the same
  // call again brings Music back.
  sound->SetAudioState(sound->GetAudioState() ^ flag);
}

}  // namespace

void Cheats::KillSnake() {
  if (SnakeController* snake = SceneObject<SnakeController>()) snake->KillSnake();
}

void Cheats::KillPlayer() {
  if (PlayerHealth* player = SceneObject<PlayerHealth>()) player->Die();
}

void Cheats::LevelUp() {
  if (!engine::World::CurrentOrNull()) return;
  // Outside evolving the cheat starts a level-up; pressed again during one, it swaps the offer
  // instead of stacking another level-up.
  if (GameManager::IsEvolving()) {
    // The perk-choice screen draws a new offer when asked to redraw.
    GameManager::OnPerkOfferRedraw().Raise();
    return;
  }
  if (GameManager* gm = GameManager::Instance()) gm->LevelUp();
}

void Cheats::StageBenchmark() {
  // Set before the reload, so code that runs during it already finds the flag up.
  BenchmarckLoaded = true;
  SceneLoader::Reload(0, true);
}

void Cheats::BoosterBenchmark() {
  PistolWeapon* pistol = SceneObject<PistolWeapon>();
  if (!pistol) return;
  SetGunLevel(GunsData::kStartingGun, kBoosterGunLevel);
  if (SkillHandler* handler = pistol->GetSkillHandler()) {
    FrontalShotSkill frontal;
    frontal.shotsAmount = 2;
    handler->ApplySkill(&frontal);
    ActivatorSkill ricochet;
    ricochet.key = "ricochet";
    handler->ApplySkill(&ricochet);
  }
  if (GameManager* gm = GameManager::Instance()) {
    // Copied, because selecting a perk runs game code, and a change to PerksBenchmark meanwhile
    // would invalidate the loop's iterators.
    const std::vector<engine::AssetRef<Perk>> perks = gm->PerksBenchmark;
    for (const engine::AssetRef<Perk>& perk : perks)
      if (perk) PerksService::SelectPerk(perk.Get());
  }
}

// Changes the first owned gun of this type and leaves the data alone when there is none. The level
// is stored as given, and nothing is saved or reloaded here.
void Cheats::SetGunLevel(const std::string& weaponType, int level) {
  GunsData* guns = ProgressService::GetProgress<GunsData>();
  if (!guns) return;
  for (GunData& gun : guns->ownedGuns) {
    if (gun.weaponType.SelectedTypeName != weaponType) continue;
    gun.level = level;
    return;
  }
}

void Cheats::FullCurrencies() {
  CurrencyManager::AddCurrency(CurrencyType::Coins, kFullAmount);
  CurrencyManager::AddCurrency(CurrencyType::Gems, kFullAmount);
}

void Cheats::NoCurrencies() {
  // Removing nothing is no transaction: an empty wallet stays untouched.
  if (const float coins = CurrencyManager::CurrentCoins(); coins > 0)
    CurrencyManager::RemoveCurrency(CurrencyType::Coins, coins);
  if (const float gems = CurrencyManager::CurrentGems(); gems > 0)
    CurrencyManager::RemoveCurrency(CurrencyType::Gems, gems);
}

void Cheats::ResetSave() {
  ProgressService::ClearAllProgress();
  // Written out now: a reset that only lived in memory would come back after a crash.
  if (!engine::PlayerPrefs::Save()) engine::Log::Error("ResetSave: the cleared preferences could not be written");
  // Runs even when the write failed, since the progress in memory is cleared either way.
  ReloadScene();
}

void Cheats::SetLevel(int level) {
  StageData* stage = ProgressService::GetProgress<StageData>();
  if (!stage) return;
  if (level < 1) engine::Log::Warning("SetLevel: stage number ", level, " is below 1; stage 1 is set");
  // Stages count from 1 for the caller and from 0 in the save: 5 is stored as 4, while 1, 0 and -3
  // all store 0.
  stage->stageLevel = std::max(0, level - 1);
  ProgressService::SaveAllProgress();
  ReloadScene();
}

void Cheats::SetUpgradeLevel(int level) {
  // The current stage level caps the upgrade steps: at stage level 4, 0 to 4 pass and 5 is refused
  // with nothing changed.
  if (level < 0 || StagesProgression::CurrentStageLevel() < level) {
    engine::Log::Warning("SetUpgradeLevel: ", level, " steps are not allowed at stage level ",
                         StagesProgression::CurrentStageLevel());
    return;
  }
  UpgradesService::SetUpgradesLevel(level);
  ProgressService::SaveAllProgress();
  ReloadScene();
}

void Cheats::DisableMusic() { ToggleAudioFlag(AudioState::Music); }

void Cheats::DisableSFX() { ToggleAudioFlag(AudioState::SFX); }

// Loads the entry scene, whichever scene is current. Without a world it does nothing, so callers
// may change settings before one exists.
void Cheats::ReloadScene() {
  if (engine::World* world = engine::World::CurrentOrNull()) world->scenes().LoadScene(SceneNames::kEntry);
}

}  // namespace game
