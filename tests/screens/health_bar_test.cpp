/*
 * Checks a health bar with two layers over a bare world stepped at 60 frames a second: the first
 * layer follows a hit at once, the second waits until no hit has come for a while. Hiding on death
 * and the number text hang on the same update call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/WorldText.hpp"
#include "game/screens/health/UIHealthBar.hpp"

using game::UIHealthBar;

namespace {

class HealthBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = UIHealthBar::Build(*world, 1.6f);
    // The tests' waits are built on these two times: a trailing layer arrives 0.8 + 0.2 = 1.0 s
    // after the last hit.
    bar->timeSliderGrow = 0.2f;
    bar->timeToSecondBarUpdate = 0.8f;
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so 0.35 s gives 21 steps.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(1.0f / 60);
  }
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  UIHealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, TheFirstLayerJumpsAndTheSecondFollowsOnlyAfterTheHitsStop) {
  bar->UpdateHealthUI(800, 1000);
  Seconds(0.3f);
  EXPECT_NEAR(bar->SliderA(), 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(bar->SliderB(), 1) << "the trailing layer waits";

  Seconds(0.2f);  // a second hit 0.5 s after the first
  bar->UpdateHealthUI(500, 1000);
  // Now 1.2 s after the first hit but 0.7 s after the second.
  Seconds(0.7f);
  EXPECT_NEAR(bar->SliderA(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(bar->SliderB(), 1) << "the second hit restarted the delay";
  EXPECT_FALSE(bar->HealthUpdated());

  Seconds(0.45f);  // 0.8 s after the second hit and the layer's own tween
  EXPECT_NEAR(bar->SliderB(), 0.5f, 1e-4);
  EXPECT_TRUE(bar->HealthUpdated());
}

TEST_F(HealthBarTest, ABarThatHidesOnDeathGoesOnlyOnceItsTrailingLayerArrived) {
  bar->disableOnDied = true;
  bar->UpdateHealthUI(0, 1000);
  Seconds(0.5f);
  EXPECT_TRUE(bar->gameObject().activeSelf()) << "not at the hit";
  Seconds(1.0f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_NEAR(bar->SliderB(), 0, 1e-4);
}

TEST_F(HealthBarTest, TheNumberShowsTheHealthWhenTheBarHasOne) {
  bar->UpdateHealthUI(640, 1000);  // no text: only the layers move
  Seconds(1.2f);
  EXPECT_NEAR(bar->SliderB(), 0.64f, 1e-4);

  auto* text = world->CreateGameObject("Number")->AddComponent<engine::WorldText>();
  bar->txtHealth.Reset(text);
  bar->UpdateHealthUI(1500, 2000);
  EXPECT_EQ(text->text, "1.5K");
}

}  // namespace
