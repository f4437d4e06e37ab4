#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/toolkit/ids/IDRegistrySO.hpp"
#include "game/toolkit/ids/ObjectID.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace {

using game::IDRegistrySO;
using game::ObjectID;
using game::ObjectReference;

class IdsTest : public ::testing::Test {
 protected:
  IdsTest() {
    world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_SOURCE_DIR) + "/assets");
    registry = IDRegistrySO::Instance();
  }
  ObjectID* Make(const std::string& name, const std::string& id, bool active = true) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    auto* o = go->AddComponent<ObjectID>();
    o->id = id;
    go->SetActive(active);
    return o;
  }
  static engine::GameObject* Resolve(const std::string& id) {
    ObjectReference r;
    r.objectID = id;
    return r.Resolve();
  }

  engine::World world;
  IDRegistrySO* registry = nullptr;
};

TEST_F(IdsTest, AnIdentifierRegistersInTitleFormAndResolves) {
  ASSERT_NE(registry, nullptr);
  ObjectID* shop = Make("Shop", "shop_button");
  EXPECT_EQ(shop->ID(), "Shop Button");
  EXPECT_NE(std::ranges::find(registry->GetAllIDs(), "Shop Button"), registry->GetAllIDs().end());
  EXPECT_EQ(Resolve("Shop Button"), &shop->gameObject());
  EXPECT_EQ(Resolve("shop_button"), nullptr);
}

TEST_F(IdsTest, ADestroyedObjectResolvesToNothing) {
  ObjectID* play = Make("Play", "PlayButton");
  ASSERT_EQ(Resolve("Play Button"), &play->gameObject());
  world.DestroyImmediate(&play->gameObject());
  EXPECT_EQ(Resolve("Play Button"), nullptr);
}

TEST_F(IdsTest, TheRebuildKeepsTheLastOfTwoAndFindsInactiveObjects) {
  Make("First", "Panel");
  ObjectID* hidden = Make("Second", "Panel", false);
  registry->UpdateRegistryFromScene();
  EXPECT_EQ(Resolve("Panel"), &hidden->gameObject());
}

TEST_F(IdsTest, AKnownIdentifierDoesNotRebuildTheMap) {
  ObjectID* a = Make("A", "Finger Spot");
  world.DestroyImmediate(&a->gameObject());
  ObjectID* b = Make("B", "finger-spot");  // already an entry: the map still names the gone one
  EXPECT_EQ(Resolve("Finger Spot"), nullptr);
  registry->UpdateRegistryFromScene();
  EXPECT_EQ(Resolve("Finger Spot"), &b->gameObject());
}

TEST_F(IdsTest, NoneAndEmptyAreSilentAnUnknownNameIsLogged) {
  game::Debugger::GlobalDebugEnabledInEditor = true;
  game::Debugger::Enable("ObjectReference", true);
  engine::LogCapture log;
  EXPECT_EQ(Resolve("None"), nullptr);
  EXPECT_EQ(Resolve(""), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Resolve("Missing Thing"), nullptr);
  EXPECT_TRUE(log.Contains("Reference 'Missing Thing' not found!"));
  game::Debugger::Enable("ObjectReference", false);
  game::Debugger::GlobalDebugEnabledInEditor = false;
}

TEST_F(IdsTest, RemoveEntryForgetsTheIdentifier) {
  ObjectID* o = Make("Back", "back_button");
  o->UnregisterID("back_button");
  EXPECT_EQ(std::ranges::find(registry->GetAllIDs(), "Back Button"), registry->GetAllIDs().end());
  EXPECT_EQ(Resolve("Back Button"), nullptr);
}

}  // namespace
