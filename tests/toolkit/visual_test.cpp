/*
 * Checks the components that let animation events, given by name, start particle effects and call
 * listeners. The fixture's effects neither start by themselves nor end, so a playing one was
 * started by the component under test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/toolkit/visual/VisualComponents.hpp"

namespace {

class VisualTest : public ::testing::Test {
 protected:
  engine::ParticleSystem* Effect(const char* name) {
    auto* ps = world.CreateGameObject(name)->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    return ps;
  }
  engine::World world;
};

TEST_F(VisualTest, PlayParticlesSinglePlaysOnlyValidSetEntries) {
  auto* player = world.CreateGameObject("Player")->AddComponent<game::ParticleSystemPlayer>();
  engine::ParticleSystem* a = Effect("A");
  // Entry 0 has an effect and entry 1 is an empty reference, so the valid indexes are 0 and 1.
  player->particleSystems = {engine::Ref<engine::ParticleSystem>(a), engine::Ref<engine::ParticleSystem>()};
  engine::LogCapture log;
  EXPECT_TRUE(player->OnAnimationEvent("PlayParticlesSingle", 0));
  EXPECT_TRUE(a->isPlaying());
  // An empty entry within the range is skipped silently; only an index outside it, such as -1 or
  // 2, is warned about.
  player->PlayParticlesSingle(1);  // empty entry
  EXPECT_TRUE(log.Lines().empty());
  for (int bad : {-1, 2}) {
    player->PlayParticlesSingle(bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no effect at index " + std::to_string(bad)));
  }
}

TEST_F(VisualTest, ChestEffectsAndTheDieAnimationCallback) {
  auto* chest = world.CreateGameObject("Chest")->AddComponent<game::ChestParticles>();
  engine::ParticleSystem* ground = Effect("Ground");
  engine::ParticleSystem* glow = Effect("Glow");
  chest->hitGroundParticles = ground;
  chest->GlowParticles = glow;
  chest->DieAnimation();      // no listener: nothing happens
  chest->PlayDieParticles();  // not set
  chest->OnAnimationEvent("PlayHitGroundParticles", 0);
  // The single ground event starts the glow as well.
  EXPECT_TRUE(ground->isPlaying());
  EXPECT_TRUE(glow->isPlaying());
  int died = 0;
  // Added only after the first DieAnimation call, so that call is not counted and the total is 1.
  chest->onDieAnimation.Add([&] { ++died; });
  chest->OnAnimationEvent("DieAnimation", 0);
  EXPECT_EQ(died, 1);
}

}  // namespace
