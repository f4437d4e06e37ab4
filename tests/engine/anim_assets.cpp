/*
 * Loads controllers and a table of sounds from the test asset folder, and tunes a template built
 * in code, then checks the objects that come out. The fixture points the world's Resources at the
 * folder before any load. Faulty data is expected to leave an empty value and a warning, not to
 * stop the load, so the tests look at both the object and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace animtest {
// An asset with a list of clip references and a single one. The loader cannot use the value given
// for the single one, so it stays empty and a warning is logged.
struct SoundTable : engine::Asset {
  std::vector<engine::AudioClipRef> clips;
  engine::AudioClipRef missing;
  COILFIRE_FIELDS(SoundTable, clips, missing)
};
}  // namespace animtest

COILFIRE_REGISTER_CLASS(animtest::SoundTable, engine::Asset);

namespace {

using namespace engine;

struct AnimAssets : ::testing::Test {
  World world;
  Resources& resources = world.Service<Resources>();
  // Adjacent string literals are joined by the compiler, so COILFIRE_TEST_ASSETS has to be defined
  // as a quoted literal.
  void SetUp() override { resources.SetRoot(COILFIRE_TEST_ASSETS "/anim"); }
};

TEST_F(AnimAssets, ControllerFromTheResourcesFolderDrivesAnAnimator) {
  auto* asset = resources.LoadAsset<AnimatorControllerAsset>("Curtain");
  ASSERT_NE(asset, nullptr);
  // A non-null asset does not yet mean a usable controller, so both are checked before anything is
  // read from it.
  ASSERT_TRUE(asset->Get());
  EXPECT_EQ(asset->Get()->controllerName, "Curtain");

  Animator* curtain = world.CreateGameObject("Curtain")->AddComponent<Animator>();
  curtain->SetRuntimeAnimatorController(asset->Get());
  curtain->SetTrigger("In");
  world.Step(0.1f);
  EXPECT_TRUE(curtain->GetCurrentAnimatorStateInfo().IsName("Closing"));
  world.StepFrames(4, 0.1f);
  EXPECT_TRUE(curtain->GetCurrentAnimatorStateInfo().IsName("Closed"));
}

TEST_F(AnimAssets, BadControllerIsReportedWithItsFileAndLeftEmpty) {
  LogCapture log;
  // The load still returns an asset when its controller is refused. Callers have to test Get() and
  // not just the pointer.
  auto* asset = resources.LoadAsset<AnimatorControllerAsset>("BrokenCurtain");
  ASSERT_NE(asset, nullptr);
  EXPECT_FALSE(asset->Get());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BrokenCurtain.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"to\" names no state"));
}

TEST_F(AnimAssets, ClipFieldsTakeNamesOrWholeClips) {
  LogCapture log;
  auto* table = resources.LoadAsset<animtest::SoundTable>("Sounds");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->clips.size(), 2u);
  // The reference keeps the name and looks it up when asked, so data may name a clip that is
  // registered later.
  EXPECT_FALSE(table->clips[0]);  // named before it exists ...
  AudioClips::Register({"AnimTestLater", 2.0f, std::nullopt, "later.wav"});
  ASSERT_TRUE(table->clips[0]);  // ... and found once it does
  EXPECT_EQ(table->clips[0].Get()->file, "later.wav");
  ASSERT_TRUE(table->clips[1]);
  // A clip written out in full is registered under its own name too, and both ways lead to the
  // same clip object.
  EXPECT_EQ(AudioClips::Find("AnimTestZap"), table->clips[1].Get());
  EXPECT_FLOAT_EQ(table->clips[1].Get()->length, 0.1f);
  EXPECT_FALSE(table->missing);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "a clip name or a clip"));
}

}  // namespace

namespace {

TEST_F(AnimAssets, TemplateOverridesTuneTheRigSoundAndAnimator) {
  AudioClips::Register({"AnimTestHum", 3.0f, std::nullopt, {}});
  // The builder only adds components and sets none of their fields. The values checked below
  // therefore come from the overrides applied to the template.
  world.Service<TemplateRegistry>().Register("AnimTestRig", [](TemplateBuilder& b) {
    GameObject* root = b.CreateRoot("Rig");
    root->AddComponent<VirtualCamera>();
    root->AddComponent<ImpulseSource>();
    root->AddComponent<AudioSource>();
    root->AddComponent<Animator>();
    b.CreateChild(*root, "Brain")->AddComponent<CameraBrain>();
    return root;
  });
  // Capture starts just before the template is instantiated, and every line logged during that
  // becomes a test failure with its text.
  LogCapture log;
  GameObject* rig = Instantiate(TemplateRef("AnimTestRig"));
  ASSERT_NE(rig, nullptr);
  for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;

  auto* view = rig->GetComponent<VirtualCamera>();
  EXPECT_EQ(view->priority, 77);
  EXPECT_FLOAT_EQ(view->lens.fieldOfView, 35);
  EXPECT_EQ(view->followOffset, Vector3(0, 3, -4));
  EXPECT_FLOAT_EQ(rig->GetComponent<ImpulseSource>()->definition.duration, 1.5f);
  auto* brain = rig->GetComponentInChildren<CameraBrain>();
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendDefinition::Style::Linear);
  EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);

  auto* animator = rig->GetComponent<Animator>();
  ASSERT_TRUE(animator->hasController());  // installed from the named asset when it woke
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Curtain");
  EXPECT_FLOAT_EQ(animator->speed, 2);

  auto* source = rig->GetComponent<AudioSource>();
  // The sound is looked at after a frame has run; its entry is the latest in the audio system's
  // list of played sounds.
  world.Step();
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "AnimTestHum");
  EXPECT_TRUE(source->isPlaying());  // played on awake, looping, at the tuned volume
  EXPECT_FLOAT_EQ(world.Service<AudioSystem>().played().back().volume, 0.25f);
}

}  // namespace
