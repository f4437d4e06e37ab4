// The perk chest: the perk it yields, its drop, and the free perk with its advert re-offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/Adverts.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/perks/chest/ChestConfig.hpp"
#include "game/player/perks/chest/ChestRVPerks.hpp"
#include "game/player/perks/chest/UIChestRVButton.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "tests/player/weapons/FightFixture.hpp"

using engine::Vector3;
using game::ChestRVPerks;
using game::Perk;
using game::UIChestRVButton;
using testing_weapons::FightFixture;

namespace {

// Runs chests and their advert button against a private preference store and logs the name of each
// perk announced as chosen, so a test can count how often a perk was applied.
class PerkChestTest : public FightFixture {
 protected:
  // The records the chest reads (the equipped gun, the stage level) in a store of its own.
  void SetUp() override {
    FightFixture::SetUp();
    std::random_device rd;
    // Two random numbers in the name keep test processes running side by side out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() / ("coilfire-chest-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    // The store has to be in place before the progress is loaded, so that the records come from
    // this new, empty directory.
    prefs_ = std::make_unique<engine::ScopedPreferenceStore>(
        std::make_unique<engine::PreferenceStore>(dir_ / engine::PreferenceStore::kFileName));
    game::ProgressService::LoadAllProgress();
    // A stage on which chests stand.
    game::ProgressService::GetProgress<game::StageData>()->stageLevel = 2;
    // The handler captures the fixture, so it is registered under `this` and taken off again in
    // TearDown.
    game::PerksService::OnPerkChosen.Add([this](Perk* p) { chosen.push_back(p ? p->name() : "null"); }, this);
  }
  // Handlers go first, because these events outlive the fixture. The store is let go before its
  // directory is deleted, and the error_code form of remove_all keeps a failed deletion from
  // throwing out of the teardown.
  void TearDown() override {
    game::PerksService::OnPerkChosen.RemoveAllOf(this);
    ChestRVPerks::OnDeath().RemoveAllOf(this);
    FightFixture::TearDown();
    prefs_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The type is chosen by its name as text, which also lets a test ask for a weapon class that
  // does not exist.
  static game::TypeSelector<game::WeaponBehaviour> Gun(const char* name) {
    game::TypeSelector<game::WeaponBehaviour> s;
    s.SelectedTypeName = name;
    return s;
  }
  Perk* Load(const char* name) { return world_.Service<engine::Resources>().LoadAsset<Perk>(name); }
  ChestRVPerks* Chest(const Vector3& at, std::vector<const char*> perks) {
    engine::GameObject* g = engine::Instantiate(engine::TemplateRef("PerkChest"), at, engine::Quaternion(1, 0, 0, 0));
    auto* chest = g->GetComponent<ChestRVPerks>();
    // The template's own perks are replaced before the chest's first frame, so a test knows
    // exactly what the chest can choose from.
    chest->perks.clear();
    for (const char* p : perks) chest->perks.emplace_back(Load(p));
    return chest;
  }
  UIChestRVButton* Button() {
    engine::GameObject* gunner = world_.CreateGameObject("Gunner");
    // The tagged gunner exists before the button is built, and the frame that follows lets both
    // start before any chest breaks.
    gunner->SetTag("Player");
    UIChestRVButton* ui = UIChestRVButton::Build(world_);
    world_.Step(1.0f / 60);
    return ui;
  }
  int Chosen(const std::string& name) const { return static_cast<int>(std::count(chosen.begin(), chosen.end(), name)); }

  std::vector<std::string> chosen;
  std::filesystem::path dir_;
  std::unique_ptr<engine::ScopedPreferenceStore> prefs_;
};

TEST_F(PerkChestTest, AChestYieldsItsPerkForTheEquippedGunOrAFallbackOrNothing) {
  auto* chest = Chest({0, 0, 5}, {"Weapon_Pinball", "Pistol_Damage_Common"});
  // The skill perk converts to the sniper's perk of the same type and rarity; the plain weapon
  // perk never does.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chest->ChoosePerk(Gun("SniperWeapon")), Load("Sniper_Damage_Common"));

  // Both entries are plain weapon perks, so nothing converts and the result has to come from the
  // fallback. Only the weapon type of that fallback is checked, not which perk it is.
  auto* plain = Chest({0, 0, 5}, {"Weapon_Pinball", "Weapon_Grenade"});
  Perk* fallback = plain->ChoosePerk(Gun("RifleWeapon"));
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(dynamic_cast<game::WeaponSkillPerk*>(fallback)->weaponType.SelectedTypeName, "RifleWeapon");

  EXPECT_EQ(plain->ChoosePerk(Gun("NoSuchWeapon")), nullptr) << "nothing fits: the chest yields nothing";
}

TEST_F(PerkChestTest, AChestHangsAboveItsPlaceAndDropsOnceTheSnakeIsNear) {
  game::SnakeController* snake = Snake({"Basic", "Basic"});
  engine::GameObject* substage = world_.CreateGameObject("Substage");
  substage->AddComponent<game::Substage>();
  // The substage holds the path, and the path its snake, as a built stage does.
  game::SnakePath* path = world_.FindObjectsOfType<game::SnakePath>().front();
  snake->transform().SetParent(&path->transform());
  path->transform().SetParent(&substage->transform());
  ChestRVPerks* chest = Chest({10, 0, 5}, {"Pistol_Damage_Common"});
  chest->transform().SetParent(&substage->transform());
  // The height, fall time and trigger distance are set before the first frame, because that frame
  // already lifts the chest from y = 0 to y = 8.
  chest->UpwardsPosition = 8;
  chest->fallingTime = 0.5f;
  chest->pathDistanceToFall = 50;
  // Exactly the trigger distance: the comparison is strict, so 50 still waits and 49.9 lets the
  // chest fall.
  snake->SetDistanceFromPlayer(50);
  world_.Step(1.0f / 60);
  EXPECT_NEAR(glm::length(chest->transform().position() - Vector3(10, 8, 5)), 0, 1e-4f);
  Seconds(1);
  EXPECT_FALSE(chest->Fell()) << "at 50 the chest still waits";
  EXPECT_NEAR(chest->transform().position().y, 8, 1e-4f);
  snake->SetDistanceFromPlayer(49.9f);
  // Long enough for the whole fall of 0.5 s.
  Seconds(0.7f);
  EXPECT_TRUE(chest->Fell());
  EXPECT_NEAR(glm::length(chest->transform().position() - Vector3(10, 0, 5)), 0, 1e-3f) << "straight down";
}

TEST_F(PerkChestTest, ChestsAppearFromTheirFirstStageOn) {
  game::ChestConfig* config = game::ChestConfig::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->StartAtStageLevel(), 3) << "as authored";
  // The saved level runs one behind the authored one: a start at stage 3 is met from a saved 2 on,
  // while 0 and 1 leave no chest.
  for (int level : {0, 1, 2, 3}) {
    game::ProgressService::GetProgress<game::StageData>()->stageLevel = level;
    // The reference turns false once the chest is destroyed, so it can be asked after the frames
    // in which a chest may remove itself.
    engine::Ref<ChestRVPerks> chest(Chest({0, 0, 5}, {"Pistol_Damage_Common"}));
    world_.Step(1.0f / 60);
    world_.Step(1.0f / 60);
    EXPECT_EQ(static_cast<bool>(chest), level >= 2) << "saved stage level " << level;
  }
}

TEST_F(PerkChestTest, BreakingAChestFliesItsPerkToTheGunnerOnceTheRunGoesOnAndAppliesIt) {
  UIChestRVButton* ui = Button();
  ChestRVPerks* chest = Chest({0, 0, 5}, {"Pistol_Damage_Common"});
  engine::Ref<ChestRVPerks> alive(chest);
  world_.Step(1.0f / 60);
  std::vector<Perk*> broken;
  ChestRVPerks::OnDeath().Add([&](Perk* p) { broken.push_back(p); }, this);
  game::GameManager::SetIsPaused(true);  // a perk choice stands open
  auto* breakable = chest->breakableObject.Get();
  // Damage is passed as a negative amount, so minus the full hit points breaks the chest in one
  // blow.
  breakable->TakeDamage(-breakable->TotalHp(), false, false);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_TRUE(ui->ButtonShown());
  // Longer than the whole flight of the perk, which shows that paused time does not count towards
  // it.
  Seconds(5);
  EXPECT_TRUE(chosen.empty()) << "nothing is applied while the run is held";
  game::GameManager::SetIsPaused(false);
  // The perk arrives about three seconds of running time after the break: not yet at 2.9 s, but by
  // 3.2 s.
  Seconds(2.9f);
  EXPECT_TRUE(chosen.empty());
  Seconds(0.3f);
  // The name comes from the event, since the chest itself decides which perk it yields.
  EXPECT_EQ(chosen, (std::vector<std::string>{broken[0]->name()}));
  EXPECT_TRUE(ui->OfferRunning());
  Seconds(1);
  EXPECT_FALSE(alive) << "the broken chest goes after its breaking";
}

TEST_F(PerkChestTest, TwoChestsBrokenCloseTogetherEachApplyTheirOwnPerkOnce) {
  UIChestRVButton* ui = Button();
  // The event is raised directly, so the button is tested without a chest.
  ChestRVPerks::OnDeath().Raise(Load("Pistol_Damage_Common"));
  // Shorter than the three-second wait, so both perks are pending at once; a single slot for the
  // waiting perk would lose the first.
  Seconds(0.5f);
  ChestRVPerks::OnDeath().Raise(Load("Pistol_Critical_Rare"));
  Seconds(5);
  EXPECT_EQ(Chosen("Pistol_Damage_Common"), 1);
  EXPECT_EQ(Chosen("Pistol_Critical_Rare"), 1);
  EXPECT_EQ(ui->CurrentPerk(), Load("Pistol_Critical_Rare")) << "the offer is for the chest broken last";
  EXPECT_EQ(ui->PendingFree(), 0);
}

TEST_F(PerkChestTest, TheAdvertReOffersThePerkAndAClaimLeavesAHeldRunHeld) {
  UIChestRVButton* ui = Button();
  ui->offerTimerSecconds = 4;
  std::function<void()> reward, close;
  int adverts = 0;
  ui->showRewarded = [&](std::function<void()> r, std::function<void()> c) {
    ++adverts;
    reward = std::move(r);
    close = std::move(c);
  };
  ChestRVPerks::OnDeath().Raise(Load("Pistol_Damage_Epic"));
  // Past the three seconds after which the free perk is applied and the offer begins.
  Seconds(3.2f);
  ASSERT_EQ(Chosen("Pistol_Damage_Epic"), 1);
  ASSERT_TRUE(ui->OfferRunning());

  // The offer counts down only while the run goes on.
  game::GameManager::SetIsPaused(true);
  // Well over the four seconds of the offer, which must not run down during the pause.
  Seconds(10);
  EXPECT_TRUE(ui->OfferRunning());
  // A claim while something else holds the run: the advert's end leaves it held.
  ui->btnClaim->Press();
  ASSERT_EQ(adverts, 1);
  // A watched advert gives the reward and then closes; further down only close() is called, as for
  // an advert left early.
  reward();
  close();
  EXPECT_TRUE(game::GameManager::IsPaused());
  EXPECT_EQ(Chosen("Pistol_Damage_Epic"), 2) << "the claim applies the same perk once more";
  EXPECT_FALSE(ui->ButtonShown());
  EXPECT_FALSE(ui->OfferRunning());
  game::GameManager::SetIsPaused(false);

  // A claim in a running run holds it for the advert and lets it go after, once.
  ChestRVPerks::OnDeath().Raise(Load("Pistol_Critical_Rare"));
  Seconds(3.2f);
  ui->btnClaim->Press();
  EXPECT_TRUE(game::GameManager::IsPaused()) << "the advert holds the run";
  close();
  EXPECT_FALSE(game::GameManager::IsPaused());
  EXPECT_EQ(Chosen("Pistol_Critical_Rare"), 1) << "closed without the reward: nothing more";
  Seconds(4.2f);
  EXPECT_FALSE(ui->OfferRunning()) << "the offer runs out";
}

}  // namespace

namespace {
// The game's advert rules as a plain function: which placement was asked, and whether one plays.
struct FakeAdverts {
  // Static members, because the advert rule is a plain function pointer and cannot carry captured
  // state.
  static inline std::vector<game::RVPlacement> asked;
  static inline bool ready = false;
  static inline std::function<void()> reward, close;
  static bool Show(game::RVPlacement p, std::function<void()> r, std::function<void()> c) {
    asked.push_back(p);
    // A refusal drops both callbacks, so the button must not wait for either of them.
    if (!ready) return false;
    reward = std::move(r);
    close = std::move(c);
    return true;
  }
};
}  // namespace

TEST_F(PerkChestTest, AClaimGoesToTheGamesAdvertsAndNoAdvertReadyLeavesTheRunGoing) {
  // Puts the global advert function back on every way out, including the early return of a failed
  // ASSERT.
  struct Restore {
    game::AdvertRules::ShowRVFn saved = game::AdvertRules::showRV;
    ~Restore() { game::AdvertRules::showRV = saved; }
  } restore;
  game::AdvertRules::showRV = &FakeAdverts::Show;
  // The list is static and would otherwise still hold requests from an earlier use.
  FakeAdverts::asked.clear();
  UIChestRVButton* ui = Button();
  ui->offerTimerSecconds = 30;
  ChestRVPerks::OnDeath().Raise(Load("Pistol_Damage_Epic"));
  Seconds(3.2f);
  ASSERT_TRUE(ui->OfferRunning());

  FakeAdverts::ready = false;
  ui->btnClaim->Press();
  ASSERT_EQ(FakeAdverts::asked, std::vector{game::RVPlacement::RV_PerkFromChest});
  EXPECT_FALSE(game::GameManager::IsPaused()) << "nothing played, so nothing holds the run";
  EXPECT_TRUE(ui->OfferRunning()) << "the offer stays for another try";

  FakeAdverts::ready = true;
  ui->btnClaim->Press();
  EXPECT_TRUE(game::GameManager::IsPaused());
  FakeAdverts::reward();
  FakeAdverts::close();
  EXPECT_FALSE(game::GameManager::IsPaused());
  // One from the free perk and one from the claim; the refused try added nothing.
  EXPECT_EQ(Chosen("Pistol_Damage_Epic"), 2);
}
