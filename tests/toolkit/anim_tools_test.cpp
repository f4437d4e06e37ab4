/*
 * Exercises three animation helpers in small worlds built by each test: a texture changer on a
 * renderer, a player that fires a trigger when its object is enabled, and a calculator that turns
 * a speed curve into a travel time. The texture tests share a fixture in which two renderers start
 * from one material, so a change that leaks out of the private copy shows on the second renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "game/toolkit/anim/TextureChangerAnimation.hpp"
#include "game/toolkit/anim/TimeCalculator.hpp"

namespace {

class TextureChangerTest : public ::testing::Test {
 protected:
  TextureChangerTest() {
    shared = engine::Material::Create(engine::Shader::Find("Standard"), "Skin");
    second = engine::Material::Create(engine::Shader::Find("Standard"), "Eyes");
    mine = world.CreateGameObject("Mine")->AddComponent<engine::MeshRenderer>();
    other = world.CreateGameObject("Other")->AddComponent<engine::MeshRenderer>();
    mine->SetSharedMaterials({shared, second});
    other->SetSharedMaterials({shared});
    changer = mine->gameObject().AddComponent<game::TextureChangerAnimation>();
    changer->meshRenderer = mine;
    changer->textures = {"calm", "angry"};
    world.Step();  // Start makes the private copy
  }
  // Reads through the renderer's material list, so for `mine` it sees the private copies once
  // Start has run. The slot is not checked here: `other` has only slot 0.
  std::string TextureOf(engine::Renderer* r, int slot) {
    return r->sharedMaterials()[static_cast<std::size_t>(slot)]->GetTexture("_Main_Albedo_Map");
  }
  engine::World world;
  engine::MaterialPtr shared, second;
  engine::MeshRenderer* mine;
  engine::MeshRenderer* other;
  game::TextureChangerAnimation* changer;
};

TEST_F(TextureChangerTest, ChangesTouchOnlyThisRenderersCopy) {
  ASSERT_NE(changer->material(), nullptr);
  EXPECT_NE(mine->sharedMaterials()[0], shared);
  changer->ChangeTexture(1);
  EXPECT_EQ(TextureOf(mine, 0), "angry");
  // `other` still holds the original material, so an empty name here proves that the write went to
  // the copy. ChangeTexture also leaves slot 1 alone, while ChangeTextureArray below writes both
  // slots.
  EXPECT_EQ(TextureOf(other, 0), "");
  EXPECT_EQ(TextureOf(mine, 1), "");
  changer->ChangeTextureArray(0);
  EXPECT_EQ(TextureOf(mine, 0), "calm");
  EXPECT_EQ(TextureOf(mine, 1), "calm");
}

TEST_F(TextureChangerTest, AnimationEventsByNameAndBadIndices) {
  EXPECT_TRUE(changer->OnAnimationEvent("ChangeTexture", 1));
  EXPECT_EQ(TextureOf(mine, 0), "angry");
  EXPECT_FALSE(changer->OnAnimationEvent("Unknown", 0));
  engine::LogCapture log;
  changer->ChangeTexture(5);
  // Index 5 is past the two textures, so the call warns and keeps the last valid choice.
  EXPECT_EQ(TextureOf(mine, 0), "angry");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(AnimatorAutoPlayer, EveryEnableFiresTheIdleTrigger) {
  engine::World world;
  engine::GameObject* g = world.CreateGameObject("Mob");
  auto* animator = g->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(nlohmann::json::parse(
      R"({"name": "Mob", "parameters": [{"name": "PlayIdle", "type": "trigger"}],
          "states": [{"name": "Idle", "length": 1}]})")));
  auto* player = g->AddComponent<game::AnimatorAutoPlayer>();
  player->anim = animator;
  int fired = 0;
  for (int i = 0; i < 2; ++i) {
    g->SetActive(false);
    // Clears the trigger while the object is inactive, so a trigger found set after
    // SetActive(true) can only come from this round's enable.
    animator->ResetTrigger("PlayIdle");
    g->SetActive(true);
    if (animator->IsTriggerSet("PlayIdle")) ++fired;
  }
  EXPECT_EQ(fired, 2);
}

TEST(TimeCalculator, ConstantSpeedTwoTakesHalfASecond) {
  engine::World world;
  auto* calc = world.CreateGameObject("Route")->AddComponent<game::TimeCalculator>();
  calc->SpeedMultiplierCurve = engine::AnimationCurve::Constant(0, 1, 2);
  engine::LogCapture log;
  EXPECT_NEAR(calc->CalculateTime(), 0.5f, 1e-5);
  EXPECT_TRUE(log.Contains("Tempo total do percurso: 0.5 segundos."));
  // The speed at t is 1 + t, so the time is the integral of 1 / (1 + t) from 0 to 1, which is ln
  // 2. The constant curve above gives 1 / 2 = 0.5 in the same way.
  calc->SpeedMultiplierCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);  // close to ln 2
  EXPECT_NEAR(calc->CalculateTotalTime(1, 100), 0.693147f, 1e-4);
}

}  // namespace
