// The perk draw: rarity odds with luck, the weapon chance, the fallbacks, the level-up offer with
// its scripted perks and top-up, card descriptions and the perks already seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "game/player/weapons/guns/SniperWeapon.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::Perk;
using game::PerksConfig;
using game::PerksService;
using game::Rarity;
using game::RarityChancePair;
using game::WeaponPerk;
using game::WeaponSkillPerk;

// The numbers are running thresholds, not separate chances, and the rarest comes first. For a
// number drawn evenly from 0 to 1, Odds(0.05, 0.2, 0.5, 1) means 5% Legendary, 15% Epic, 30% Rare
// and 50% Common.
std::vector<RarityChancePair> Odds(float legendary, float epic, float rare, float common) {
  return {{"Legendary", Rarity::Legendary, legendary},
          {"Epic", Rarity::Epic, epic},
          {"Rare", Rarity::Rare, rare},
          {"Common", Rarity::Common, common}};
}

// The Gameplay scene's stage side at a saved stage level, with the pistol held.
class PerkDrawTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // Saved level 1 is the second stage. Tests that need another one call Build() again.
    Build(1);
  }
  void Build(int savedLevel) {
    // The new world takes the place of the old one, so every pointer from before, perks included,
    // is stale after this. Build() fetches the fixture's own pointers again.
    world = std::make_unique<engine::World>();
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    Step(2);
    // Levels come at once: the ring's fill, which holds them in the scene, is not what is tested here.
    game::GameManager::xpBarFilled() = nullptr;
    stage = game::StageManager::Instance()->stage();
    ASSERT_NE(stage, nullptr);
    gm = game::GameManager::Instance();
    weapons = world->FindObjectOfType<game::PlayerWeapons>();
    ASSERT_NE(weapons, nullptr);
    // The guns the scene may have mounted are cleared, and the step after the loop lets them go
    // before the pistol is added. The weapon chance and the vetoes depend on which weapons are
    // held, so each test must start with the pistol alone.
    for (game::WeaponBehaviour* w : weapons->Weapons()) world->Destroy(&w->gameObject());
    Step();
    ASSERT_NE(weapons->AddWeapon<game::PistolWeapon>(), nullptr);
    config = PerksConfig::Instance();
    ASSERT_NE(config, nullptr);
  }
  // The next in-run level, as a full bar gives it.
  void LevelUp() {
    const int before = gm->CurrentLevelInGame();
    // However large the amount, one call is expected to give one level, which the check below
    // holds to.
    gm->AddXP(1e6f);
    ASSERT_EQ(gm->CurrentLevelInGame(), before + 1);
  }

  // Registers a perk under its name and hands it over to the resources, so the returned pointer
  // lives as long as they keep it. The name matters: its middle part is the perk's type, and
  // exclusions go by it. The weapon is named by its class.
  template <class P>
  P* Make(const std::string& name, const std::string& weaponClass, Rarity rarity) {
    auto perk = std::make_unique<P>();
    perk->weaponType.SelectedTypeName = weaponClass;
    perk->rarity = rarity;
    perk->title = name;
    return world->Service<engine::Resources>().Add(name, std::move(perk));
  }
  // Replaces the catalogue with `perks` (in this order) and derives its lists.
  void Catalogue(const std::vector<Perk*>& perks) {
    // Perks left out stay registered as resources but can't be drawn. SanitizePerks() has to
    // follow every change, since the draw works from the lists it derives and not from allPerks
    // alone.
    config->allPerks.clear();
    for (Perk* p : perks) config->allPerks.emplace_back(p);
    config->SanitizePerks();
  }
  // How often each perk name comes in `runs` draws of `amount`.
  std::map<std::string, int> Tally(int runs, int amount, bool reroll) {
    // The counts add up to runs x amount only if every draw came back full, which a test can use
    // to spot short draws.
    std::map<std::string, int> seen;
    for (int i = 0; i < runs; ++i)
      for (Perk* p : PerksService::RandomizePerks(amount, reroll)) ++seen[p->ToString()];
    return seen;
  }

  PerksConfig* config = nullptr;
  game::Stage* stage = nullptr;
  game::GameManager* gm = nullptr;
  game::PlayerWeapons* weapons = nullptr;
};

TEST_F(PerkDrawTest, ARarityIsTheFirstThresholdAboveTheNumberOrTheLargest) {
  struct Case {
    std::vector<RarityChancePair> odds;
    float r;
    Rarity expected;
  };
  const std::vector<Case> cases = {
      {Odds(0.05f, 0.2f, 0.5f, 1), 0.04f, Rarity::Legendary},
      {Odds(0.05f, 0.2f, 0.5f, 1), 0.2f, Rarity::Rare},  // 0.2 is not above 0.2
      {Odds(0.05f, 0.2f, 0.5f, 1), 0.49f, Rarity::Rare},
      {Odds(0.05f, 0.2f, 0.5f, 1), 1.0f, Rarity::Common},
      {{}, 0.3f, Rarity::Legendary},
      {{{"Common", Rarity::Common, 0.5f}}, 0.7f, Rarity::Common},
      // Listed out of order: sorted by threshold first.
      {{{"Common", Rarity::Common, 1}, {"Epic", Rarity::Epic, 0.1f}}, 0.05f, Rarity::Epic},
  };
  // The threshold must lie strictly above the number: 0.04 is under 0.05 and gives Legendary,
  // while 0.2 passes over Epic to Rare. When none lies above, the largest one wins, as Common does
  // for 0.7 with its single 0.5. An empty list gives Legendary.
  for (const Case& c : cases) EXPECT_EQ(PerksService::DrawRarity(c.odds, c.r), c.expected) << "r " << c.r;
}

TEST_F(PerkDrawTest, LuckRaisesTheNormalOddsButNotTheAuthoredOnes) {
  config->rarityChances = Odds(0.05f, 0.2f, 0.5f, 1);
  config->luckConfig = {{Rarity::Legendary, 0.01f}};
  // Climbs the upgrade ladder until two Luck steps are counted, wherever on it they stand. The
  // bound of 200 ends the loop if there are fewer, and the check after it then fails.
  for (int level = 0; level < 200 && game::UpgradesService::GetCountUpgrade(game::UpgradeType::Luck) < 2; ++level)
    game::UpgradesService::SetUpgradesLevel(level);
  ASSERT_EQ(game::UpgradesService::GetCountUpgrade(game::UpgradeType::Luck), 2) << "the ladder has two Luck steps";
  // The service keeps its own computed odds, so a change to the config or the upgrades shows only
  // after this call.
  PerksService::UpdateRarityChances();
  const auto& odds = PerksService::RarityChances();
  ASSERT_EQ(odds.size(), 4u);
  // Two Luck steps of 0.01 each raise 0.05 to 0.07. The luck goes into the service's copy; the
  // config's own list must keep 0.05, or each new computation would add the luck again.
  EXPECT_FLOAT_EQ(odds[0].chance, 0.07f);
  EXPECT_FLOAT_EQ(odds[1].chance, 0.2f) << "no luck entry for Epic";
  EXPECT_FLOAT_EQ(config->RarityChances()[0].chance, 0.05f);
}

TEST_F(PerkDrawTest, TheWeaponChanceFallsWithEveryWeaponHeld) {
  // The first weapon is free and each further one takes off the reduction: 0.4 with one held, 0.2
  // with two, 0 with three. The skill chance is what is left up to 1, so 0.8 with two weapons.
  config->weaponPerkChance = 0.4f;
  config->weaponPerkChanceReduction = 0.2f;
  EXPECT_FLOAT_EQ(PerksService::WeaponPerkChance(), 0.4f) << "one weapon";
  ASSERT_NE(weapons->AddWeapon<game::ShotgunWeapon>(), nullptr);
  EXPECT_FLOAT_EQ(PerksService::WeaponPerkChance(), 0.2f);
  EXPECT_FLOAT_EQ(PerksService::WeaponSkillPerkChance(), 0.8f);
  ASSERT_NE(weapons->AddWeapon<game::SniperWeapon>(), nullptr);
  EXPECT_NEAR(PerksService::WeaponPerkChance(), 0.0f, 1e-6f);

  // No weapon set in the scene (outside a run): as with one weapon.
  world->Destroy(&weapons->gameObject());
  // The weapon set is gone only after a step.
  Step();
  EXPECT_FLOAT_EQ(PerksService::WeaponPerkChance(), 0.4f);
}

TEST_F(PerkDrawTest, ADrawNeverRepeatsAPerkAndLeavesOutVetoedExcludedNeverDrawnAndLockedOnes) {
  auto* a = Make<WeaponSkillPerk>("Pistol_A_Common", "PistolWeapon", Rarity::Common);
  auto* b = Make<WeaponSkillPerk>("Pistol_B_Common", "PistolWeapon", Rarity::Common);
  auto* c = Make<WeaponSkillPerk>("Pistol_C_Rare", "PistolWeapon", Rarity::Rare);
  auto* never = Make<WeaponSkillPerk>("Pistol_Never_Common", "PistolWeapon", Rarity::Common);
  never->neverDraw = true;
  auto* locked = Make<WeaponSkillPerk>("Pistol_Locked_Common", "PistolWeapon", Rarity::Common);
  locked->unlockAtStage = 3;  // drawable from saved stage level 2
  auto* excluded = Make<WeaponSkillPerk>("Pistol_Excluded_Common", "PistolWeapon", Rarity::Common);
  // No sniper is held, so a perk for a sniper's skill has nothing to act on.
  auto* unheld = Make<WeaponSkillPerk>("Sniper_D_Common", "SniperWeapon", Rarity::Common);  // vetoed
  Catalogue({a, b, c, never, locked, excluded, unheld});
  // Exclusions are set on the stage, by full perk name.
  stage->perksToExclude = {"Pistol_Excluded_Common"};
  PerksService::UpdateRarityChances();

  const auto seen = Tally(300, 3, false);
  EXPECT_EQ(seen.count("Pistol_Never_Common"), 0u);
  EXPECT_EQ(seen.count("Pistol_Locked_Common"), 0u);
  EXPECT_EQ(seen.count("Pistol_Excluded_Common"), 0u);
  EXPECT_EQ(seen.count("Sniper_D_Common"), 0u);
  // Only three perks of the seven can be drawn, so 300 draws of three must give each of them 300
  // times. A draw that came back short would lower the sum; at() also throws if one of them never
  // came.
  EXPECT_EQ(seen.at("Pistol_A_Common") + seen.at("Pistol_B_Common") + seen.at("Pistol_C_Rare"), 900)
      << "three different perks every time";
  for (int i = 0; i < 50; ++i) {
    // The sum above wouldn't notice one perk taken twice in place of another, so each draw is
    // checked for repeats as well.
    const auto drawn = PerksService::RandomizePerks(3, false);
    EXPECT_EQ(std::set<Perk*>(drawn.begin(), drawn.end()).size(), drawn.size());
  }
  // Asked for more than there are: the ones there are, once each.
  EXPECT_EQ(PerksService::RandomizePerks(6, false).size(), 3u);

  // unlockAtStage counts stages from 1 and the saved level from 0, so level 2 is stage 3. The perk
  // is made again because the rebuilt world no longer has the earlier one.
  Build(2);
  auto* unlocked = Make<WeaponSkillPerk>("Pistol_Locked_Common", "PistolWeapon", Rarity::Common);
  unlocked->unlockAtStage = 3;
  Catalogue({unlocked});
  PerksService::UpdateRarityChances();
  EXPECT_EQ(PerksService::RandomizePerks(1, false).size(), 1u) << "unlocked on the third stage";
}

TEST_F(PerkDrawTest, AnEmptyRarityFallsBackInItsOrder) {
  // One Rare and one Common perk are enough: each case puts just one of them in the catalogue, so
  // the rarity drawn first is always empty.
  auto* rare = Make<WeaponSkillPerk>("Pistol_R_Rare", "PistolWeapon", Rarity::Rare);
  auto* common = Make<WeaponSkillPerk>("Pistol_C_Common", "PistolWeapon", Rarity::Common);
  struct Case {
    const char* name;
    std::vector<RarityChancePair> odds;  // every draw gives the first rarity
    std::vector<Perk*> catalogue;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Common moves up to Rare", {{"Common", Rarity::Common, 2}}, {rare}, "Pistol_R_Rare"},
      {"Legendary steps down to Rare", {{"Legendary", Rarity::Legendary, 2}}, {rare}, "Pistol_R_Rare"},
      {"Epic steps down to Common", {{"Epic", Rarity::Epic, 2}}, {common}, "Pistol_C_Common"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Catalogue(c.catalogue);
    config->rarityChances = c.odds;
    // The odds are computed again in every pass, or the draw would still use those of the case
    // before. Their single threshold of 2 lies above every number drawn.
    PerksService::UpdateRarityChances();
    const auto drawn = PerksService::RandomizePerks(1, false);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->ToString(), c.expected);
  }
}

TEST_F(PerkDrawTest, AWeaponDrawTakesRareWeaponPerksThenCommonOnesThenNothing) {
  // There is no Rare weapon perk in the catalogue, so the weapon draw has to move on to the Common
  // one.
  auto* weaponCommon = Make<WeaponPerk>("Shotgun_Common", "ShotgunWeapon", Rarity::Common);
  auto* skill = Make<WeaponSkillPerk>("Pistol_S_Legendary", "PistolWeapon", Rarity::Legendary);
  Catalogue({weaponCommon, skill});
  config->weaponPerkChance = 2;  // every draw a weapon while one is left
  // These odds serve the skill draw; the weapon perk comes out although its rarity isn't in them.
  config->rarityChances = {{"Legendary", Rarity::Legendary, 2}};
  PerksService::UpdateRarityChances();
  const auto drawn = PerksService::RandomizePerks(2, false);
  ASSERT_EQ(drawn.size(), 2u);
  // The place of a card in the draw isn't part of the rule, so both are searched for.
  EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), weaponCommon) != drawn.end())
      << "a Common weapon perk for the Rare";
  EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), skill) != drawn.end()) << "no weapon left: a skill perk";
}

TEST_F(PerkDrawTest, ARerollsFirstCardComesFromEpicAndLegendaryOdds) {
  auto* common = Make<WeaponSkillPerk>("Pistol_C_Common", "PistolWeapon", Rarity::Common);
  auto* epic = Make<WeaponSkillPerk>("Pistol_E_Epic", "PistolWeapon", Rarity::Epic);
  auto* legendary = Make<WeaponSkillPerk>("Pistol_L_Legendary", "PistolWeapon", Rarity::Legendary);
  Catalogue({common, epic, legendary});
  // Common has its usual place in these odds and a perk in the catalogue. If the first card used
  // the whole list, 100 rerolls would almost surely show it.
  config->rerollRarityChances = Odds(0.1f, 0.3f, 0.6f, 1);
  PerksService::UpdateRarityChances();
  for (int i = 0; i < 100; ++i) {
    const auto first = PerksService::RandomizePerks(1, true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0], common);
  }
  // Reroll odds with neither: the draw starts at Legendary and steps down.
  config->rerollRarityChances = {{"Common", Rarity::Common, 1}};
  // With no Epic or Legendary entry left to choose from, the rarity is Legendary, as for an empty
  // list. The catalogue has such a perk, so no step down is needed and the epic one must not
  // appear.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PerksService::RandomizePerks(1, true).at(0), legendary);
}

TEST_F(PerkDrawTest, TheOfferTakesTheScriptedLevelThenTheDrawThenTheTopUp) {
  // Only the scripted table and the top-up can offer these: none is drawable at random.
  auto* scriptedSkill = Make<WeaponSkillPerk>("Pistol_Scripted_Common", "PistolWeapon", Rarity::Common);
  auto* sniperSkill = Make<WeaponSkillPerk>("Sniper_Damage_Rare", "SniperWeapon", Rarity::Rare);
  auto* pistolDamage = Make<WeaponSkillPerk>("Pistol_Damage_Rare", "PistolWeapon", Rarity::Rare);
  auto* topUp = Make<WeaponSkillPerk>("Pistol_Hidden_Common", "PistolWeapon", Rarity::Common);
  // The sniper perk needs no such mark: with no sniper held it is vetoed anyway.
  for (Perk* p : std::vector<Perk*>{scriptedSkill, pistolDamage, topUp}) p->neverDraw = true;
  Catalogue({scriptedSkill, sniperSkill, pistolDamage, topUp});
  config->rarityChances = {{"Common", Rarity::Common, 1}};
  PerksService::UpdateRarityChances();

  auto scripted = std::make_unique<game::ScriptedPerks>();
  // Entry 0 belongs to the first level-up and entry 1 to the second, which is why LevelUp() comes
  // before each offer.
  scripted->levels.resize(2);
  scripted->levels[0].perks = {engine::AssetRef<WeaponPerk>(scriptedSkill)};
  // A sniper perk with no sniper held and no sniper weapon perk: the equipped gun's equivalent.
  scripted->levels[1].perks = {engine::AssetRef<WeaponPerk>(sniperSkill)};
  world->Service<engine::Resources>().Add("TestScripted", std::move(scripted));
  // The stage names its table and the service looks it up in the resources, so the two names must
  // agree.
  stage->scriptedPerks = "TestScripted";

  LevelUp();
  auto first = PerksService::GenerateOffer(false);
  // The order of the cards isn't tested. Both lists are sorted by address, which makes them
  // comparable whatever order the offer has.
  std::sort(first.begin(), first.end());
  // The Common pistol perks are these two, and the scripted one is already in the offer, so only
  // one card can be added. The Damage perk is Rare and takes no part in the top-up.
  std::vector<Perk*> expected{scriptedSkill, topUp};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(first, expected) << "the scripted perk, then the held pistol's Common perks; two cards only";

  LevelUp();
  auto second = PerksService::GenerateOffer(false);
  std::sort(second.begin(), second.end());
  // The sniper perk's type is Damage and its rarity Rare; the held pistol's perk with the same
  // type and rarity stands in for it. Two Common perks then fill the offer to three cards.
  expected = {pistolDamage, scriptedSkill, topUp};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(second, expected) << "Damage Rare for the pistol in the sniper perk's place, then the top-up";

  // Never for rerolls: the reroll finds nothing at random and tops up with Common pistol perks.
  for (int i = 0; i < 10; ++i) {
    // The in-run level is still 2, whose scripted entry gave the Damage perk a moment ago, so its
    // absence here comes from the reroll alone.
    const auto reroll = PerksService::GenerateOffer(true);
    EXPECT_TRUE(std::find(reroll.begin(), reroll.end(), pistolDamage) == reroll.end());
  }
  // Nor past the twentieth stage.
  SetSavedLevel(21);
  const auto late = PerksService::GenerateOffer(false);
  EXPECT_TRUE(std::find(late.begin(), late.end(), pistolDamage) == late.end());
}

TEST_F(PerkDrawTest, DescriptionsFillInTheSkillsValues) {
  struct Case {
    const char* description;
    // Owning the skill makes a case movable but not copyable, so the cases are pushed one by one;
    // an initializer list would have to copy them.
    std::unique_ptr<game::WeaponSkill> skill;
    std::string expected;
  };
  auto damage = [](float m) {
    auto s = std::make_unique<game::DamageSkill>();
    s->multiplier = m;
    return s;
  };
  auto frontal = [](int n) {
    // A whole number is shown as it is even before a percent sign: 2 gives "+2%", where the
    // fraction 0.2 gives "+20%". Without the sign the fraction stays 0.2.
    auto s = std::make_unique<game::FrontalShotSkill>();
    s->shotsAmount = n;
    return s;
  };
  auto critical = std::make_unique<game::CritialSkill>();
  // A skill with two values fills the places in a fixed order: {0} is the chance and {1} the
  // damage.
  critical->chanceMultipier = 0.5f;
  critical->damageMultipier = 0.25f;
  std::vector<Case> cases;
  cases.push_back({"Damage +{0}%", damage(0.2f), "Damage +20%"});
  cases.push_back({"Damage +{0}%", damage(0.15f), "Damage +15%"});  // not 15.000001
  cases.push_back({"x{0}", damage(0.2f), "x0.2"});
  cases.push_back({"+{0}% shots", frontal(2), "+2% shots"});
  cases.push_back({"Chance +{0}%\nDamage +{1}%", std::move(critical), "Chance +50%\nDamage +25%"});
  // Doubled braces stand for one written brace, so the outer pairs remain around the value.
  cases.push_back({"Braces {{{0}}}", frontal(1), "Braces {1}"});
  int n = 0;
  for (Case& c : cases) {
    // The running number gives every perk a name of its own among the resources.
    auto* perk = Make<WeaponSkillPerk>("Pistol_Desc" + std::to_string(n++) + "_Common", "PistolWeapon", Rarity::Common);
    perk->description = c.description;
    perk->weaponSkills.push_back(std::move(c.skill));
    EXPECT_EQ(PerksService::GetInterpolatedDescription(*perk), c.expected) << c.description;
  }

  // A place beyond the values is reported and left as written.
  auto* beyond = Make<WeaponSkillPerk>("Pistol_Beyond_Common", "PistolWeapon", Rarity::Common);
  beyond->description = "{0} and {1}";
  beyond->weaponSkills.push_back(damage(0.5f));
  // The capture has to exist before the call whose error it is to catch.
  engine::LogCapture log;
  // One bad place doesn't spoil the rest: {0} is still filled in, and the text is returned for the
  // card to show.
  EXPECT_EQ(PerksService::GetInterpolatedDescription(*beyond), "0.5 and {1}");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "{1}"));
  // A plain weapon perk shows its text as authored.
  auto* plain = Make<WeaponPerk>("Gift", "ShotgunWeapon", Rarity::Rare);
  plain->description = "A new gun {0}%";
  // The text has a place and a percent sign on purpose: a plain weapon perk has no skill values,
  // so both must come through untouched.
  EXPECT_EQ(PerksService::CardDescription(*plain), "A new gun {0}%");
}

TEST_F(PerkDrawTest, APerkNameWithoutATypeIsReportedAndMatchesNothing) {
  auto* odd = Make<WeaponSkillPerk>("Lonely", "PistolWeapon", Rarity::Common);
  engine::LogCapture log;
  // The type is the part between the underscores, "Damage" in "Pistol_Damage_Common". A name
  // without underscores gives an empty type and an error, so it can't be taken for another perk's
  // equivalent.
  EXPECT_EQ(PerksService::GetPerkType(*odd), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lonely"));
  auto* typed = Make<WeaponSkillPerk>("Pistol_Damage_Common", "PistolWeapon", Rarity::Common);
  EXPECT_EQ(PerksService::GetPerkType(*typed), "Damage");
}

TEST_F(PerkDrawTest, RarityOddsReadBeforeTheyAreComputedAreComputedAndReported) {
  // The fixture's pointers belong to the world replaced here and must not be used in the rest of
  // this test.
  world = std::make_unique<engine::World>();  // a fresh run, no perk-choice screen yet
  engine::LogCapture log;
  // A read that comes too early still returns usable odds; the warning names the call that should
  // have come first.
  EXPECT_FALSE(PerksService::RarityChances().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UpdateRarityChances"));
}

TEST_F(PerkDrawTest, TheSeenListKeepsItsOrderDropsEmptyPartsAndAddsTheUnmarkedPerks) {
  auto* seen = Make<WeaponSkillPerk>("Pistol_Old_Common", "PistolWeapon", Rarity::Common);
  // The list of seen perks holds titles, not resource names, so the titles given by Make() are
  // replaced with short ones.
  seen->title = "Old";
  auto* unmarked = Make<WeaponSkillPerk>("Pistol_Plain_Common", "PistolWeapon", Rarity::Common);
  unmarked->title = "Plain";
  auto* fresh = Make<WeaponSkillPerk>("Pistol_Fresh_Common", "PistolWeapon", Rarity::Common);
  fresh->title = "Fresh";
  config->perksWithoutNewTag = {engine::AssetRef<Perk>(unmarked)};
  // The stored value is one string of titles joined by commas. The empty part between the two
  // commas must not survive the next save.
  engine::PlayerPrefs::SetString(PerksService::PERKS_SHOWN_KEY, "Old,,Older");

  EXPECT_FALSE(PerksService::IsPerkFirstTime(*seen));
  // This perk isn't in the stored string: being listed in perksWithoutNewTag is enough to count as
  // seen.
  EXPECT_FALSE(PerksService::IsPerkFirstTime(*unmarked));
  EXPECT_TRUE(PerksService::IsPerkFirstTime(*fresh));
  PerksService::SavePerkShown(*fresh);
  // A save keeps the old titles in order, without the empty part, then adds the perks that carry
  // no tag, and the new title last.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PerksService::PERKS_SHOWN_KEY), "Old,Older,Plain,Fresh");
  EXPECT_FALSE(PerksService::IsPerkFirstTime(*fresh));
  // Saving the same perk again must leave the string as it is, or it would grow with every card
  // shown.
  PerksService::SavePerkShown(*fresh);
  EXPECT_EQ(engine::PlayerPrefs::GetString(PerksService::PERKS_SHOWN_KEY), "Old,Older,Plain,Fresh");
}

}  // namespace
