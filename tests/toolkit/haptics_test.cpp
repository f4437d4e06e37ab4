#include "game/toolkit/haptics/Haptics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/toolkit/haptics/HapticsConfig.hpp"
#include "game/toolkit/haptics/HapticsValidation.hpp"
#include "services/Services.hpp"
#include "services/fakes/RecordingServices.hpp"

namespace {

using Brightforge::Haptics::FeedbackType;
using Brightforge::Haptics::Haptics;
using Brightforge::Haptics::HapticsValidation;
using services::HapticStrength;

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() {
    services::Services::Install(motor);
    HapticsValidation::Reset();
    Haptics::SetIsEnabled(true);
    sound = Haptics::ButtonClickSound().Add([this](float volume) { clicks.push_back(volume); });
  }
  ~HapticsTest() override {
    Haptics::ButtonClickSound().Unsubscribe(sound);
    HapticsValidation::Reset();
  }
  // The desktop reports no motor: the validator's reading is replaced by a qualifying device.
  void AddValidator(int ramMb = 4096) {
    world.CreateGameObject("Haptics")->AddComponent<HapticsValidation>();
    HapticsValidation::supportsVibration = true;
    HapticsValidation::ram = ramMb;
  }

  services::ScopedServices scoped;
  std::shared_ptr<services::RecordingHaptics> motor = std::make_shared<services::RecordingHaptics>();
  engine::World world;
  std::vector<float> clicks;
  std::uint64_t sound = 0;
};

TEST_F(HapticsTest, KindsPlayTheirStrengthAndTheClickAlsoItsSound) {
  AddValidator();
  const struct {
    FeedbackType kind;
    HapticStrength strength;
  } cases[] = {
      {FeedbackType::Bullet_Hit, HapticStrength::Light},   {FeedbackType::Segment_Death, HapticStrength::Medium},
      {FeedbackType::Victory, HapticStrength::Heavy},      {FeedbackType::Defeat, HapticStrength::Heavy},
      {FeedbackType::Button_click, HapticStrength::Light}, {static_cast<FeedbackType>(17), HapticStrength::Default}};
  for (const auto& c : cases) {
    motor->played.clear();
    Haptics::Vibrate(c.kind);
    ASSERT_EQ(motor->played.size(), 1u) << static_cast<int>(c.kind);
    EXPECT_EQ(motor->played[0], c.strength) << static_cast<int>(c.kind);
    world.StepFrames(8);
  }
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FLOAT_EQ(clicks[0], 0.3f);
}

TEST_F(HapticsTest, ADeviceNeedsMoreThan3000MegabytesAndVibrationSupport) {
  const struct {
    bool supports;
    int ram;
    bool plays;
  } cases[] = {{true, 3000, false}, {true, 3001, true}, {false, 8000, false}};
  for (const auto& c : cases) {
    AddValidator(c.ram);
    HapticsValidation::supportsVibration = c.supports;
    motor->played.clear();
    clicks.clear();
    Haptics::Vibrate(FeedbackType::Button_click);
    EXPECT_EQ(!motor->played.empty(), c.plays) << c.ram;
    EXPECT_EQ(!clicks.empty(), c.plays) << c.ram;
    world.StepFrames(10);
  }
}

TEST_F(HapticsTest, NothingPlaysBeforeAnyValidatorReadTheDevice) {
  Haptics::Vibrate(FeedbackType::Button_click);
  EXPECT_TRUE(motor->played.empty());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(HapticsTest, TheCooldownDropsRequestsForATenthOfASecond) {
  AddValidator();
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  Haptics::Vibrate(FeedbackType::Bullet_Hit);  // same frame
  EXPECT_EQ(motor->played.size(), 1u);
  world.StepFrames(3);  // 0.05 s
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  EXPECT_EQ(motor->played.size(), 1u);
  world.StepFrames(9);  // 0.2 s after the first
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  EXPECT_EQ(motor->played.size(), 2u);
}

TEST_F(HapticsTest, SwitchedOffPlaysNothingAndStartsNoCooldown) {
  AddValidator();
  Haptics::SetIsEnabled(false);
  Haptics::Vibrate(FeedbackType::Segment_Death);
  EXPECT_TRUE(motor->played.empty());
  EXPECT_FALSE(HapticsValidation::isCooldown);
  Haptics::SetIsEnabled(true);
  Haptics::Vibrate(FeedbackType::Segment_Death);
  EXPECT_EQ(motor->played.size(), 1u);
}

TEST_F(HapticsTest, WithoutAValidatorInTheSceneTheCooldownStillEnds) {
  AddValidator();
  world.DestroyImmediate(&world.FindObjectOfType<HapticsValidation>()->gameObject());
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  EXPECT_TRUE(HapticsValidation::isCooldown);
  world.StepFrames(3);
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  EXPECT_EQ(motor->played.size(), 1u);
  world.StepFrames(5);
  EXPECT_FALSE(HapticsValidation::isCooldown);
  Haptics::Vibrate(FeedbackType::Bullet_Hit);
  EXPECT_EQ(motor->played.size(), 2u);
}

TEST_F(HapticsTest, TheShippedTableGivesAPulsePerKind) {
  world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_SOURCE_DIR) + "/assets");
  engine::LogCapture log;
  auto* config = Brightforge::Haptics::HapticsConfig::Instance();
  EXPECT_FALSE(log.Contains("not a registered class"));
  ASSERT_NE(config, nullptr);
  for (FeedbackType k : {FeedbackType::Bullet_Hit, FeedbackType::Segment_Death, FeedbackType::Victory,
                         FeedbackType::Defeat, FeedbackType::Button_click})
    EXPECT_GT(config->GetTimer(k), 0.0f) << static_cast<int>(k);
  EXPECT_EQ(config->GetTimer(static_cast<FeedbackType>(9)), 0.0f);
}

}  // namespace
