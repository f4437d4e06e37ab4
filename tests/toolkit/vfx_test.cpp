/*
 * Runs pooled visual effects through a world stepped frame by frame: a manager is built from
 * effect templates, static calls ask it for an effect of a given kind, and the effect returns to
 * its pool when its time is up. The fixture registers the kinds and templates first, because the
 * manager refers to templates by name. Later tests cover floating numbers, the slot that keeps one
 * number per target, and the effects template in the game's assets. Times are counted in frames,
 * 60 to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldText.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace {

using game::VFXBehavior;
using game::VFXFeedback;
using game::VFXManager;
using game::VFXTypeSO;

class VFXTest : public ::testing::Test {
 protected:
  VFXTest() {
    auto& res = world.Service<engine::Resources>();
    // The service takes ownership through the unique_ptr; the fixture keeps a plain pointer, which
    // serves as the key for requests and pools.
    hit = res.Add("Hit", std::make_unique<VFXTypeSO>());
    text = res.Add("FloatingText", std::make_unique<VFXTypeSO>());
    RegisterSpark("Spark", hit, 15, 0);
    auto& templates = world.Service<engine::TemplateRegistry>();
    // Captures the fixture rather than a copy of the flag, so a test can clear withRegenText after
    // this registration and before the template is built.
    templates.Register("Number", [this](engine::TemplateBuilder& b) {
      engine::GameObject* root = b.CreateRoot("Number");
      auto* fx = root->AddComponent<VFXFeedback>();
      fx->vfxType = engine::AssetRef<VFXTypeSO>(text);
      fx->amount = 3;
      fx->feedbackNormal = b.CreateChild(*root, "Normal")->AddComponent<engine::WorldText>();
      fx->feedbackCritical = b.CreateChild(*root, "Critical")->AddComponent<engine::WorldText>();
      fx->feedbackHeal = b.CreateChild(*root, "Heal")->AddComponent<engine::WorldText>();
      if (withRegenText) fx->feedbackRegen = b.CreateChild(*root, "Regen")->AddComponent<engine::WorldText>();
      return root;
    });
  }

  void RegisterSpark(const std::string& name, VFXTypeSO* kind, int amount, int maximum, float duration = 2) {
    // Captures by value, because the builder is stored and runs after this function's arguments
    // are gone.
    world.Service<engine::TemplateRegistry>().Register(name, [=](engine::TemplateBuilder& b) {
      engine::GameObject* root = b.CreateRoot(name);
      auto* fx = root->AddComponent<game::VFX>();
      fx->vfxType = engine::AssetRef<VFXTypeSO>(kind);
      fx->amount = amount;
      // A maximum of 0 sets no separate limit: the pool then stops at amount, which is why 15
      // sparks can be out but not 16.
      fx->maximumSize = maximum;
      auto* ps = b.CreateChild(*root, "Sparks")->AddComponent<engine::ParticleSystem>();
      ps->main.duration = duration;
      ps->main.loop = false;
      ps->main.startLifetime = 5;  // outlives the duration: the release must cut them off
      ps->emission.rateOverTime = 50;
      return root;
    });
  }

  VFXManager* MakeManager(std::vector<std::string> templates, bool shrink = true) {
    engine::GameObject* go = world.CreateGameObject("Effects");
    // The object stays inactive while the templates and the shrink flag are filled in, so the
    // manager starts up with its settings complete when it is activated at the end.
    go->SetActive(false);
    auto* m = go->AddComponent<VFXManager>();
    for (auto& t : templates) m->vfxTemplates.emplace_back(t);
    m->activeShrink = shrink;
    go->SetActive(true);
    return m;
  }

  engine::World world;
  VFXTypeSO* hit = nullptr;
  VFXTypeSO* text = nullptr;
  bool withRegenText = true;
};

TEST_F(VFXTest, DefaultCapOfFifteenAnswersNothingForTheSixteenthUntilOneIsBack) {
  MakeManager({"Spark"});
  std::vector<VFXBehavior*> out;
  for (int i = 0; i < 15; ++i) out.push_back(VFXManager::GetVFX(hit, {float(i), 0, 0}));
  for (VFXBehavior* fx : out) ASSERT_NE(fx, nullptr);
  EXPECT_EQ(VFXManager::GetVFX(hit, {0, 0, 0}), nullptr);
  out[3]->ReleaseToPool();
  // All the others are still out, so the one just released is the only effect that can be handed
  // out again.
  EXPECT_EQ(VFXManager::GetVFX(hit, {0, 0, 0}), out[3]);
}

TEST_F(VFXTest, AnEffectGoesBackToItsPoolAfterItsDurationWithNoParticlesLeft) {
  MakeManager({"Spark"});
  VFXBehavior* fx = VFXManager::GetVFX(hit, {1, 2, 3});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().position(), engine::Vector3(1, 2, 3));
  engine::ParticleSystem* ps = fx->Particle();
  ASSERT_NE(ps, nullptr);
  // One second in, half of the 2 second duration: the effect must still be active and have
  // particles.
  world.StepFrames(60);
  EXPECT_TRUE(fx->gameObject().activeSelf());
  EXPECT_GT(ps->particleCount(), 0);
  world.StepFrames(62);  // a little over 2 s in all
  EXPECT_FALSE(fx->gameObject().activeSelf());
  // The particles live for 5 seconds, so a count of 0 this early shows that the release removed
  // them.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(VFXManager::PoolOf(hit)->IdleCount(), 15);
}

TEST_F(VFXTest, TheLaterTemplateOfAKindServesItsRequests) {
  RegisterSpark("BigSpark", hit, 2, 0);
  // Both templates serve the same kind, and the one listed last wins. The initial size of 2 shows
  // that the pool comes from it too, not from the 15 of Spark.
  MakeManager({"Spark", "BigSpark"});
  VFXBehavior* fx = VFXManager::GetVFX(hit, {0, 0, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->gameObject().name(), "BigSpark");
  EXPECT_EQ(VFXManager::PoolOf(hit)->initialSize, 2);
}

TEST_F(VFXTest, AKindWithoutATemplateWarnsAndANullKindIsSilent) {
  MakeManager({"Spark"});
  auto* other = world.Service<engine::Resources>().Add("Smoke", std::make_unique<VFXTypeSO>());
  engine::LogCapture log;
  EXPECT_EQ(VFXManager::GetVFX(other, {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No pool found for type Smoke (VFXTypeSO)."));
  log.Clear();
  // A null kind counts as a request for nothing, so it gives null without the warning that a kind
  // lacking a template gets.
  EXPECT_EQ(VFXManager::GetVFX(nullptr, {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VFXTest, RequestsAfterTheManagerIsGoneAnswerNothing) {
  VFXManager* m = MakeManager({"Spark"});
  world.DestroyImmediate(&m->gameObject());
  // The static calls must notice that the manager is gone and answer null instead of reaching a
  // destroyed pool.
  EXPECT_EQ(VFXManager::GetVFX(hit, {0, 0, 0}), nullptr);
  EXPECT_EQ(VFXManager::PoolOf(hit), nullptr);
}

TEST_F(VFXTest, IdlePoolsShrinkEveryTenSecondsOnlyWhenShrinkIsOn) {
  RegisterSpark("Burst", hit, 2, 8, 0.5f);
  for (bool shrink : {false, true}) {
    VFXManager* m = MakeManager({"Burst"}, shrink);
    m->idleTimeBeforeShrink = 1;
    // The pool starts with 2 and may grow to 8, so six requests without a release bring it to 6.
    for (int i = 0; i < 6; ++i) ASSERT_NE(VFXManager::GetVFX(hit, {0, 0, 0}), nullptr);
    world.StepFrames(60);  // all back after 0.5 s
    auto* pool = VFXManager::PoolOf(hit);
    ASSERT_EQ(pool->IdleCount(), 6);
    // 60 + 570 frames make 10.5 seconds, just past the first trim, and 600 more pass the second. A
    // trim removes one idle effect, so the count goes from 6 to 5 to 4, not straight down to the
    // initial 2.
    world.StepFrames(60 * 9 + 30);  // the first trim is at 10 s
    EXPECT_EQ(pool->IdleCount(), shrink ? 5 : 6) << "shrink " << shrink;
    world.StepFrames(60 * 10);
    EXPECT_EQ(pool->IdleCount(), shrink ? 4 : 6) << "shrink " << shrink;
    // Removes this manager and its pool, so the next pass starts from a new one.
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(VFXTest, SetStartColorRecoloursEverySystemAndTurnsOffColourOverLifetime) {
  MakeManager({"Spark"});
  VFXBehavior* fx = VFXManager::GetVFX(hit, {0, 0, 0});
  // Switched on first, since otherwise the check that it ends up off would prove nothing.
  fx->Particle()->colorOverLifetime.enabled = true;
  fx->SetStartColor(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(fx->Particle()->main.startColor.mode, engine::GradientMode::TwoColors);
  EXPECT_FALSE(fx->Particle()->colorOverLifetime.enabled);
}

TEST_F(VFXTest, AFloatingNumberShowsOneLookRisesShrinksAndReturnsHome) {
  MakeManager({"Number"});
  // GetVFX answers the general effect type, while Setup belongs to the floating number. The cast
  // also gives null if no effect came.
  auto* fx = dynamic_cast<VFXFeedback*>(VFXManager::GetVFX(text, {2, 0, 0}));
  ASSERT_NE(fx, nullptr);
  // The numbers are a random spread of 0.5, a rise of 1.3, then 0.5 seconds of rising and 0.5 of
  // shrinking. The top therefore lies between 1.3 and 1.8 high and at most 0.5 to the side.
  fx->Setup(VFXFeedback::FeedbackType::Heal, "+12", 0.5f, 1.3f, 0.5f, 0.5f);
  EXPECT_TRUE(fx->feedbackHeal->gameObject().activeSelf());
  EXPECT_EQ(fx->feedbackHeal->text, "+12");
  for (auto* other : {fx->feedbackNormal.Get(), fx->feedbackCritical.Get(), fx->feedbackRegen.Get()})
    EXPECT_FALSE(other->gameObject().activeSelf());
  // 33 frames are 0.55 seconds, just after the rise. 15 more reach 0.8, in the middle of the
  // shrinking, and the last 20 pass the end at 1 second.
  world.StepFrames(33);
  const engine::Vector3 top = fx->transform().position();
  EXPECT_GE(top.y, 1.3f - 1e-3f);
  EXPECT_LE(top.y, 1.8f + 1e-3f);
  EXPECT_LE(std::abs(top.x - 2), 0.5f + 1e-3f);
  world.StepFrames(15);
  EXPECT_LT(fx->transform().localScale().x, 1.0f);
  EXPECT_TRUE(fx->gameObject().activeSelf());
  world.StepFrames(20);
  EXPECT_FALSE(fx->gameObject().activeSelf());
  EXPECT_EQ(fx->transform().position(), engine::Vector3(0, 0, 0));
  // The scale must be restored, or the next number to use this object would start shrunken.
  EXPECT_EQ(fx->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(VFXManager::PoolOf(text)->IdleCount(), 3);
}

TEST_F(VFXTest, ALookWithoutItsTextStillRunsAndReleases) {
  withRegenText = false;
  MakeManager({"Number"});
  auto* fx = dynamic_cast<VFXFeedback*>(VFXManager::GetVFX(text, {0, 0, 0}));
  ASSERT_NE(fx, nullptr);
  // The Regen text is not set here. The number must neither fall back on another look nor fail,
  // and it still ends after 0.2 + 0.2 seconds, which is 24 of the 30 frames below.
  fx->Setup(VFXFeedback::FeedbackType::Regen, "+1", 0, 1, 0.2f, 0.2f);
  for (auto* other : {fx->feedbackNormal.Get(), fx->feedbackCritical.Get(), fx->feedbackHeal.Get()}) {
    EXPECT_FALSE(other->gameObject().activeSelf());
    EXPECT_EQ(other->text, "");
  }
  world.StepFrames(30);
  EXPECT_FALSE(fx->gameObject().activeSelf());
}

TEST_F(VFXTest, ANewNumberOfOneTargetReplacesTheOneStillFloatingAndLeavesOtherTargetsAlone) {
  MakeManager({"Number"});
  // Looks at the whole world instead of the returned pointers, so a number left floating by
  // mistake is counted as well.
  auto showing = [&] {
    std::vector<VFXFeedback*> out;
    for (VFXFeedback* fx : world.FindObjectsOfType<VFXFeedback>())
      if (fx->IsShowing()) out.push_back(fx);
    return out;
  };
  // Each slot stands for one target and remembers the number it showed last; all three draw on the
  // same pool.
  game::VFXFeedbackSlot segment, neighbour, later;
  VFXFeedback* first = segment.Show(text, {0, 0, 0}, VFXFeedback::FeedbackType::Normal, "-10", 0.5f, 1.3f, 0.5f, 0.5f);
  ASSERT_NE(first, nullptr);
  // A sixth of a second, so the first number is still rising when the second hit comes.
  world.StepFrames(10);
  VFXFeedback* second =
      segment.Show(text, {0, 0, 0}, VFXFeedback::FeedbackType::Critical, "-25", 0.5f, 1.3f, 0.5f, 0.5f);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(showing().size(), 1u) << "\"-10\" and \"-25\" never float over each other";
  EXPECT_EQ(showing().front(), second);
  EXPECT_EQ(second->feedbackCritical->text, "-25");
  EXPECT_EQ(second->transform().localScale(), engine::Vector3(1, 1, 1)) << "the new number starts whole";

  neighbour.Show(text, {1, 0, 0}, VFXFeedback::FeedbackType::Normal, "-10", 0.5f, 1.3f, 0.5f, 0.5f);
  EXPECT_EQ(showing().size(), 2u) << "another target's number is its own";

  // Once the segment's number has gone home, the pool may hand that object to someone else: the
  // segment's next hit must not take it away from them.
  world.StepFrames(70);
  // 70 frames are longer than the 1 second run, so both numbers have gone home by themselves.
  ASSERT_TRUE(showing().empty());
  VFXFeedback* other = later.Show(text, {2, 0, 0}, VFXFeedback::FeedbackType::Normal, "-5", 0.5f, 1.3f, 0.5f, 0.5f);
  ASSERT_NE(other, nullptr);
  segment.Show(text, {0, 0, 0}, VFXFeedback::FeedbackType::Normal, "-10", 0.5f, 1.3f, 0.5f, 0.5f);
  EXPECT_TRUE(other->IsShowing());
  // The number of the later slot and the new one of the segment float side by side.
  EXPECT_EQ(showing().size(), 2u);
}

}  // namespace

namespace {

TEST(ShippedEffects, TheEffectsTemplateServesEveryAuthoredKind) {
  engine::World world;
  world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_SOURCE_DIR) + "/assets");
  // Set up before the template is built, so that warnings from loading count in the check for a
  // clean log.
  engine::LogCapture log;
  ASSERT_NE(engine::Instantiate(engine::TemplateRef("Effects")), nullptr);
  for (const char* kind : {"HitVFX", "HealVFX", "DeathVFX", "LevelUpVFX", "FloatingTextVFX"}) {
    auto* type = engine::Resources::Load<VFXTypeSO>(kind);
    ASSERT_NE(type, nullptr) << kind;
    VFXBehavior* fx = VFXManager::GetVFX(type, {0, 1, 0});
    ASSERT_NE(fx, nullptr) << kind;
    // Compares two conditions, so it fails both when a particle kind has no particle system and
    // when the floating text has one.
    EXPECT_EQ(fx->Particle() == nullptr, std::string(kind) == "FloatingTextVFX") << kind;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  world.StepFrames(120);
  auto* hit = VFXManager::PoolOf(engine::Resources::Load<VFXTypeSO>("HitVFX"));
  // After 2 seconds the hit effect is back, and the pool is full again at 15.
  EXPECT_EQ(hit->IdleCount(), 15);
}

}  // namespace
