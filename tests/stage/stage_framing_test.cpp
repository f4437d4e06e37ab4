// Every stage of both campaigns as a newcomer's 540×960 portrait screen shows it: the paths, the
// labels riding on them and the breakables beside them inside the gameplay view, and every
// breakable within the shots' reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "StageFixture.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/render/WorldText.hpp"
#include "game/core/CameraController.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/path/DotsPath.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StageTemplate.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"

namespace {

using game::StageManager;

// Room kept free at the screen's sides for a segment's hit points and its hit numbers, and at the
// top and bottom for the labels above the parts and the in-run screen.
constexpr float kSideMargin = 0.06f;
constexpr float kEndMargin = 0.05f;
constexpr float kReadablePixels = 12;

class StageFramingTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    game::GameplayStage::Build(*world);
    // The gameplay view as the reference screen shows it: the rig's Gameplay camera, portrait.
    engine::VirtualCamera* view = game::CameraController::GetCamera(game::CameraType::Gameplay);
    ASSERT_NE(view, nullptr);
    engine::GameObject* eye = world->CreateGameObject("Reference view");
    eye->transform().SetPosition(view->transform().position());
    eye->transform().SetRotation(view->transform().rotation());
    camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = view->lens.fieldOfView;
    camera->aspectOverride = 540.0f / 960.0f;
    // A body segment's hit points and a hit number, as the game's templates make them.
    label = engine::Instantiate(engine::TemplateRef("Segment_Basic"))->GetComponent<game::Segment>()->hpText.Get();
    ASSERT_NE(label, nullptr);
    number = engine::Instantiate(engine::TemplateRef("FloatingTextVFX"))->GetComponent<game::VFXFeedback>();
    ASSERT_NE(number, nullptr);
  }

  static std::string At(const engine::Vector3& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
  }
  bool Inside(const engine::Vector3& world) const {
    const engine::Vector3 v = camera->WorldToViewportPoint(world);
    return v.z > 0 && v.x >= kSideMargin && v.x <= 1 - kSideMargin && v.y >= kEndMargin && v.y <= 1 - kEndMargin;
  }
  // The smallest height any of the floating number's looks is drawn at, there.
  float SmallestNumber(const engine::Vector3& at) {
    number->transform().SetPosition(at);
    float smallest = 1e9f;
    for (auto* look : {number->feedbackNormal.Get(), number->feedbackCritical.Get(), number->feedbackHeal.Get(),
                       number->feedbackRegen.Get()})
      if (look) smallest = std::min(smallest, look->ScreenLineHeight(*camera));
    return smallest;
  }

  // Builds every stage of both campaigns in turn, each in its own theme, and hands each substage
  // with its sampled path to visit.
  template <class Visit>
  void ForEverySubstage(Visit&& visit) {
    for (const bool bats : {true, false}) {
      game::RemoteVars::HasBats = bats;
      StageManager& stages = *StageManager::Instance();
      game::StagesProgression* campaign = stages.GetStagesProgression();
      ASSERT_NE(campaign, nullptr);
      ASSERT_FALSE(campaign->stages.empty());
      for (int level = 0; level < static_cast<int>(campaign->stages.size()); ++level) {
        stages.CreateStage(level);
        Step(2);  // the stage and its themed scenery are built
        game::Stage* stage = stages.stage();
        ASSERT_NE(stage, nullptr) << "level " << level;
        for (game::Substage* sub : stage->Substages()) {
          const std::string where = std::string(bats ? "with bats, " : "without bats, ") + stage->gameObject().name() +
                                    ", " + sub->gameObject().name();
          game::SnakePath* path = sub->Path();
          ASSERT_NE(path, nullptr) << where;
          game::DotsPath* dots = path->Path();
          ASSERT_TRUE(dots && dots->usable()) << where;
          visit(*sub, *dots, where);
        }
      }
    }
  }

  engine::Camera* camera = nullptr;
  engine::WorldText* label = nullptr;
  game::VFXFeedback* number = nullptr;
};

TEST_F(StageFramingTest, EveryPathOfEveryStageOfBothCampaignsStaysInTheGameplayViewWithReadableLabels) {
  int substagesSeen = 0;
  ForEverySubstage([&](game::Substage&, const game::DotsPath& dots, const std::string& where) {
    ++substagesSeen;
    int outside = 0, small = 0;
    std::string firstOutside, firstSmall;
    for (float d = 0; d <= dots.pathLength(); d += 0.25f) {
      const engine::Vector3 p = dots.EvaluatePosition(d / dots.pathLength());
      label->transform().SetPosition(p + engine::Vector3(0, 0.6f, 0));
      if ((!Inside(p) || !Inside(label->transform().position())) && outside++ == 0) firstOutside = At(p);
      const float pixels = std::min(label->ScreenLineHeight(*camera), SmallestNumber(p + engine::Vector3(0, 1.3f, 0)));
      if (pixels < kReadablePixels && small++ == 0) firstSmall = At(p) + " at " + std::to_string(pixels) + " px";
    }
    EXPECT_EQ(outside, 0) << where << ": " << outside << " path points leave the 540x960 view, the first at "
                          << firstOutside;
    EXPECT_EQ(small, 0) << where << ": a label is drawn too small at " << firstSmall;
  });
  EXPECT_GE(substagesSeen, 2 * 20);
}

TEST_F(StageFramingTest, EveryBreakableStandsInViewBesideItsPathAndWithinTheShotsReach) {
  int breakablesSeen = 0;
  ForEverySubstage([&](game::Substage& sub, const game::DotsPath& dots, const std::string& where) {
    for (game::BreakableObject* b : sub.gameObject().GetComponentsInChildren<game::BreakableObject>(true)) {
      ++breakablesSeen;
      const engine::Vector3 p = b->transform().position();
      const std::string what = where + ", " + b->gameObject().name() + " at " + At(p);
      EXPECT_TRUE(Inside(p)) << what << " stands outside the 540x960 view";
      // Shots leave the gunner at the origin and are gone beyond kRange; a unit to spare.
      EXPECT_LT(std::hypot(p.x, p.z), game::ProjectileBase::kRange - 1) << what << " is beyond the shots' reach";
      float nearest = 1e9f;
      for (float d = 0; d <= dots.pathLength(); d += 0.25f)
        nearest = std::min(nearest, glm::length(dots.EvaluatePosition(d / dots.pathLength()) - p));
      EXPECT_GE(nearest, 1.0f) << what << " stands on the snake's path";
    }
  });
  EXPECT_GT(breakablesSeen, 0);
}

}  // namespace
