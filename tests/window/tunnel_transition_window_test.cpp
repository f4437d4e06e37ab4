#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/tunnel/TunnelTrigger.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class TunnelTransitionWindowTest : public stage_tests::StageFixture {
 protected:
  static std::filesystem::path Shot(const char* variable, const char* fallback) {
    const char* keep = std::getenv(variable);
    return keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / fallback;
  }
  // How many particle systems of the effects whose name starts so are live and playing.
  int Playing(const std::string& prefix) const {
    int n = 0;
    for (engine::ParticleSystem* ps : world->FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject().name().rfind(prefix, 0) == 0 && ps->isPlaying()) ++n;
    return n;
  }
};

// The third stage in a real window: its first snake killed, the stage carries over to the second
// substage, whose obstacles rise in dust while a trail runs along the new path; the new path runs
// through a tunnel, on screen. COILFIRE_TRANSITION_SHOT and COILFIRE_TUNNEL_SHOT name files to keep
// the pictures in.
TEST_F(TunnelTransitionWindowTest, TheSubstageTransitionRunsItsParticlesAndTheNextPathGoesThroughATunnel) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();

  SetSavedLevel(2);
  game::GameplayStage::Build(*world);
  game::StageManager* stages = game::StageManager::Instance();
  ASSERT_NE(stages, nullptr);
  for (int i = 0; i < 60 * 30 && !stages->SnakeEntranceDone(); ++i) window.Frame();
  ASSERT_TRUE(stages->SnakeEntranceDone());
  game::GameManager::Instance()->levelsInGame = {1000000};

  for (game::Segment* part : stages->Snake()->Segments())
    if (!part->IsEdge()) part->ModifyHealth(-1e9f, game::TypeFeedback::Damage);

  const std::filesystem::path transitionShot = Shot("COILFIRE_TRANSITION_SHOT", "coilfire_transition_window.png");
  bool trailSeen = false, riseSeen = false, transitionShotTaken = false;
  for (int i = 0; i < 60 * 8 && !transitionShotTaken; ++i) {
    window.Frame();
    if (Playing("ObstacleRise_") > 0) riseSeen = true;
    if (Playing("PathTrail_") > 0) {
      trailSeen = true;
      // A little way along the new path, with the obstacles still rising.
      for (int k = 0; k < 20; ++k) window.Frame();
      ASSERT_TRUE(window.SaveScreenshot(transitionShot.string()));
      transitionShotTaken = true;
    }
  }
  EXPECT_TRUE(riseSeen) << "the new substage's obstacles rise in a themed burst";
  EXPECT_TRUE(trailSeen) << "a themed particle runs along the new path";
  EXPECT_TRUE(transitionShotTaken && std::filesystem::exists(transitionShot));
  EXPECT_EQ(stages->stage()->CurrentSubstageIndex(), 1);

  // The tunnel of the second substage stands over the path, in view.
  const std::filesystem::path tunnelShot = Shot("COILFIRE_TUNNEL_SHOT", "coilfire_tunnel_window.png");
  for (int i = 0; i < 60 * 30 && !stages->SnakeEntranceDone(); ++i) window.Frame();
  for (int i = 0; i < 90; ++i) window.Frame();
  int inView = 0;
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (game::TunnelTrigger* piece : world->FindObjectsOfType<game::TunnelTrigger>())
    if (camera->IsPointInView(piece->transform().position())) ++inView;
  EXPECT_GT(inView, 8) << "the tunnel's pieces are on screen";
  ASSERT_TRUE(window.SaveScreenshot(tunnelShot.string()));
  EXPECT_TRUE(std::filesystem::exists(tunnelShot));
}

}  // namespace
