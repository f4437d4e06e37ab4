#include "engine/camera/Camera.hpp"
#include "game/snake/SegmentTag.hpp"
#include "kinds_fixture.hpp"

using namespace game;
using game::testing::KindsWorld;

namespace {

bool PinShown(Segment* s) { return s->Tag() && s->Tag()->pin && s->Tag()->pin->activeSelf(); }

// Each kind's template names the pin: the first segment of a kind met pins it, once per saved
// game, and the pin goes soon after that segment is hit.
TEST_F(KindsWorld, EveryKindIsAnnouncedOnceByItsPinWhichClosesAfterAHit) {
  engine::GameObject* cam = world_.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform().SetLocalPosition({0, 30, 10});
  cam->transform().LookAt({0, 0, 10});
  SnakeController* snake = Build({"Basic", "Healer", "Healer", "Explosive"});
  Segment* basic = Body(snake, 0);
  Segment* healer = Body(snake, 1);
  Segment* second = Body(snake, 2);
  StepSeconds(0.5f);
  EXPECT_FALSE(basic->Tag());  // a plain segment names no pin
  EXPECT_TRUE(PinShown(healer));
  EXPECT_FALSE(PinShown(second));
  EXPECT_TRUE(PinShown(Body(snake, 3)));
  EXPECT_EQ(seen_, (std::vector<std::string>{"SegmentHealer", "SegmentExplosive"}));

  healer->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  StepSeconds(0.1f);
  EXPECT_TRUE(PinShown(healer));
  StepSeconds(0.5f);  // 0.2 s, then the close animation
  EXPECT_FALSE(PinShown(healer));
  EXPECT_TRUE(healer->Tag()->animator->GetCurrentAnimatorStateInfo().IsName("Close"));

  // A later snake's healers stay unpinned.
  SnakeController* later = Build({"Healer"});
  StepSeconds(0.5f);
  EXPECT_FALSE(PinShown(Body(later, 0)));
  EXPECT_EQ(seen_.size(), 2u);
}

}  // namespace
