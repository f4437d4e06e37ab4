/*
 * Checks how the asset hub finds singleton assets by type and by key, against small resource
 * folders made for the tests and the game's own assets. A test picks a folder first and then looks
 * things up, since the hub's table is loaded from the world's resources. Instance() keeps its
 * answer for the run, while FirstOfType, CountType and GetAsset go by the table as it stands. The
 * remaining tests cover a missing hub, adding assets, unloaded assets and the clean-up of a
 * table's pairs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "game/toolkit/singletons/AssetHubService.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

using game::AssetHubService;

namespace hubtest {

class HubPlain : public game::SingletonSO<HubPlain> {
 public:
  int value = 0;
  COILFIRE_FIELDS(HubPlain, value)
};
class HubBase : public game::SingletonSO<HubBase> {
 public:
  int value = 0;
  COILFIRE_FIELDS(HubBase, value)
};
// Inherits Instance() from HubBase, so it has no singleton access of its own type. Its
// registration names HubBase as parent, and one such asset counts both as a HubDerived and as a
// HubBase.
class HubDerived : public HubBase {};
// Has no asset in the test hub, so looking it up takes the not-found path.
class HubAbsent : public game::SingletonSO<HubAbsent> {};

COILFIRE_REGISTER_CLASS(HubPlain, engine::Asset);
COILFIRE_REGISTER_CLASS(HubBase, engine::Asset);
COILFIRE_REGISTER_CLASS(HubDerived, HubBase);
COILFIRE_REGISTER_CLASS(HubAbsent, engine::Asset);

class AssetHubTest : public ::testing::Test {
 protected:
  // Call this before the first hub lookup of a test, because the table comes from the root set at
  // that time.
  void UseFolder(const char* folder) {
    world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_TEST_ASSETS) + "/" + folder);
  }
  engine::World world;
};

TEST_F(AssetHubTest, FirstOfTypeFollowsTableOrderAndAcceptsSubclasses) {
  UseFolder("hub");
  HubPlain* plain = HubPlain::Instance();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->value, 1);
  EXPECT_EQ(HubPlain::Instance(), plain);
  HubBase* base = HubBase::Instance();
  ASSERT_NE(base, nullptr);
  EXPECT_NE(dynamic_cast<HubDerived*>(base), nullptr);  // listed before the plain base asset
  EXPECT_EQ(AssetHubService::CountType<HubPlain>(), 2);
  EXPECT_EQ(AssetHubService::CountType<HubBase>(), 2);
  EXPECT_EQ(AssetHubService::CountType<HubDerived>(), 1);
}

TEST_F(AssetHubTest, TheCacheHoldsForTheRunEvenWhenTheTableChanges) {
  UseFolder("hub");
  HubPlain* first = HubPlain::Instance();
  // Removes the table's first pair, the HubPlain with value 1. The cached instance stays the same
  // object, but a fresh search by type now reaches the one with value 2.
  AssetHubService::Config()->assetDataList.erase(AssetHubService::Config()->assetDataList.begin());
  EXPECT_EQ(HubPlain::Instance(), first);
  EXPECT_EQ(AssetHubService::FirstOfType<HubPlain>()->value, 2);
}

TEST_F(AssetHubTest, AnAbsentTypeWarnsOnEveryRead) {
  UseFolder("hub");
  engine::LogCapture log;
  EXPECT_EQ(HubAbsent::Instance(), nullptr);
  EXPECT_EQ(HubAbsent::Instance(), nullptr);
  // A miss is not cached: two reads search twice and warn twice.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No asset of type HubAbsent found in Hub"));
}

TEST_F(AssetHubTest, KeyLookups) {
  UseFolder("hub");
  engine::LogCapture log;
  EXPECT_EQ(AssetHubService::GetAsset("plainB")->GetName(), "HubPlainB");
  EXPECT_EQ(AssetHubService::GetAsset<HubPlain>("plainB")->value, 2);
  EXPECT_EQ(AssetHubService::GetAsset<HubBase>("plainB"), nullptr);  // wrong type: no message
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(AssetHubService::GetAsset("PlainB"), nullptr);  // keys are case-sensitive
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Key PlainB does not exist in assetDict"));
  const auto dict = AssetHubService::assetDict();
  ASSERT_TRUE(dict.has_value());
  // The four keys are the two HubPlain assets and the two that count as HubBase, one of them a
  // HubDerived.
  EXPECT_EQ(dict->size(), 4u);
}

TEST_F(AssetHubTest, AMissingHubIsReportedOnceAndEveryLookupIsNothing) {
  UseFolder("nohub");
  engine::LogCapture log;
  EXPECT_EQ(AssetHubService::Config(), nullptr);
  EXPECT_EQ(HubPlain::Instance(), nullptr);
  EXPECT_EQ(AssetHubService::GetAsset("plainA"), nullptr);
  EXPECT_EQ(AssetHubService::CountType<HubPlain>(), 0);
  EXPECT_FALSE(AssetHubService::assetDict().has_value());
  // Five lookups ran without a hub, yet the error is written a single time.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WARNING AssetHubConfig not found in Resources"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // the resources folder's own miss report
}

TEST_F(AssetHubTest, AddAssetAppendsOnceAndRefusesSceneObjects) {
  UseFolder("hub");
  engine::LogCapture log;
  // HubLoose lies in the folder but not in the table, so it is loaded by name and can then be
  // added as new.
  auto* loose = engine::Resources::Load<HubPlain>("HubLoose");
  ASSERT_NE(loose, nullptr);
  loose->AddInstanceToHub();
  EXPECT_TRUE(log.Contains("Asset HubLoose Successfully Added to Hub"));
  // With no key given, the pair is appended at the end under the asset's own name.
  EXPECT_EQ(AssetHubService::Config()->assetDataList.back().key, "HubLoose");
  EXPECT_EQ(AssetHubService::GetAsset("HubLoose"), loose);
  // A different key does not get the same asset in twice. The table stays at 4 + 1 = 5 pairs.
  AssetHubService::AddAsset(loose, "again");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "asset with name HubLoose already exists in Hub"));
  EXPECT_EQ(AssetHubService::Config()->assetDataList.size(), 5u);

  engine::GameObject* sceneObject = world.CreateGameObject("Thing");
  // An object that lives in the scene is refused with an error and leaves the table as it was.
  AssetHubService::AddAsset(sceneObject);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(AssetHubService::Config()->assetDataList.size(), 5u);
}

TEST_F(AssetHubTest, AnUnloadedTableCountsAsNothing) {
  UseFolder("hub");
  HubPlain* first = HubPlain::Instance();
  ASSERT_NE(first, nullptr);
  // The cached instance is unloaded here, so the next Instance() has to search again. It passes
  // over the pair whose asset is gone and returns the second HubPlain, with value 2. `first` must
  // not be read after this line.
  world.Service<engine::Resources>().Unload("HubPlainA");
  engine::LogCapture log;
  HubPlain* next = HubPlain::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->value, 2);
}

TEST(AssetHubConfig, SanitizeDropsEmptyPairsAndLaterDuplicates) {
  engine::World world;
  auto& resources = world.Service<engine::Resources>();
  auto* a = resources.Add("A", std::make_unique<HubPlain>());
  auto* b = resources.Add("B", std::make_unique<HubPlain>());
  game::AssetHubConfig config;
  // The pair without an asset goes, and so does the second "x", although it points to another
  // asset: the key decides and the first one wins. What is left keeps its order, x with a and then
  // y with b.
  config.assetDataList = {{"x", a}, {"empty", nullptr}, {"y", b}, {"x", b}};
  config.Sanitize();
  ASSERT_EQ(config.assetDataList.size(), 2u);
  EXPECT_EQ(config.assetDataList[0].key, "x");
  EXPECT_EQ(config.assetDataList[0].asset.Get(), a);
  EXPECT_EQ(config.assetDataList[1].key, "y");
}

}  // namespace hubtest

namespace hubtest {

// The game's own resources folder holds a hub that lists its tables.
TEST(GameAssetHub, TheShippedHubLoadsAndFindsItsTables) {
  engine::World world;
  world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_SOURCE_DIR) + "/assets");
  engine::LogCapture log;
  ASSERT_NE(AssetHubService::Config(), nullptr);
  EXPECT_NE(game::ScenesConfig::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace hubtest
