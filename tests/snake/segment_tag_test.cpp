/*
 * Checks when the pin that introduces a segment kind opens and when the kind is recorded as seen.
 * A probe kind and a small pin template stand in for game content, and the tag's two static hooks
 * are pointed at a list and a counter in the fixture. Parts are created, the world is stepped past
 * the opening delay, and then the pins, the list and the number of saves are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SegmentTag.hpp"

using namespace game;

namespace {

// A kind of its own, as the defensive and active kinds will be.
class SegmentPinProbe : public Segment {};
// The class name is also the ID under which the tag records the kind, as the tests below expect.
COILFIRE_REGISTER_CLASS(SegmentPinProbe, Segment);

COILFIRE_REGISTER_TEMPLATE("test.SegmentPin", [](engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Pin");
  auto* tag = root->AddComponent<SegmentTag>();
  tag->pin.Reset(b.CreateChild(*root, "Visible"));
  return root;
});

class SegmentTagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_.clear();
    saves_ = 0;
    // The hooks are static and capture this fixture, so TearDown has to clear them before it is
    // gone.
    SegmentTag::seenSegments = [this] { return &saved_; };
    SegmentTag::saveAllProgress = [this] { ++saves_; };
    engine::GameObject* cam = world_.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // Looking down at the origin from behind, the camera has parts near the origin in view, while
    // one at z = -40 is behind it.
    cam->transform().SetLocalPosition({0, 10, -10});
    cam->transform().LookAt({0, 0, 0});
  }
  void TearDown() override {
    SegmentTag::seenSegments = nullptr;
    SegmentTag::saveAllProgress = nullptr;
  }

  // The tag template is set right after the component is added and before the world steps, because
  // the tag is there after the first step.
  template <class T>
  T* Part(const engine::Vector3& at) {
    engine::GameObject* g = world_.CreateGameObject("Part");
    g->transform().SetLocalPosition(at);
    auto* s = g->AddComponent<T>();
    s->segmentTagPrefab = engine::TemplateRef("test.SegmentPin");
    return s;
  }

  static bool Shown(Segment* s) { return s->Tag() && s->Tag()->pin->activeSelf(); }

  engine::World world_;
  std::vector<std::string> saved_;
  int saves_ = 0;
};

// Two segments of one kind compete and exactly one may win, whichever it is. Nothing is saved
// after 6 frames, but by frame 21 the kind is recorded and saved once. The plain segment has the
// same tag template and still shows no pin.
TEST_F(SegmentTagTest, EachKindIsPinnedOncePerSavedGame) {
  Segment* plain = Part<Segment>({-1, 0, 0});
  Segment* a = Part<SegmentPinProbe>({0, 0, 0});
  Segment* b = Part<SegmentPinProbe>({1, 0, 0});
  world_.Step();
  ASSERT_NE(a->Tag(), nullptr);
  EXPECT_EQ(a->Tag()->segmentID, "SegmentPinProbe");
  world_.StepFrames(5);
  EXPECT_TRUE(saved_.empty());  // reserved, not yet saved
  world_.StepFrames(15);
  EXPECT_EQ(Shown(a) + Shown(b), 1);
  EXPECT_FALSE(Shown(plain));
  EXPECT_EQ(saved_, std::vector<std::string>{"SegmentPinProbe"});
  EXPECT_EQ(saves_, 1);
  // A later snake's segment of the same kind stays unpinned.
  Segment* later = Part<SegmentPinProbe>({0, 0, 1});
  world_.StepFrames(30);
  EXPECT_FALSE(Shown(later));
  EXPECT_EQ(saves_, 1);
}

TEST_F(SegmentTagTest, APinOutsideTheViewNeverOpensAndAGoneSegmentOpensNothing) {
  Segment* away = Part<SegmentPinProbe>({0, 0, -40});  // behind the camera
  world_.StepFrames(30);
  EXPECT_FALSE(Shown(away));
  Segment* doomed = Part<SegmentPinProbe>({0, 0, 0});
  // Two frames let the opening get under way but not finish, so the segment goes during the delay.
  world_.StepFrames(2);
  world_.Destroy(&doomed->gameObject());
  world_.StepFrames(30);  // the delayed opening finds its pin gone and does nothing
  EXPECT_TRUE(saved_.empty());
}

}  // namespace
