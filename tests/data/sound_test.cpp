/*
 * Runs a SoundManager with three audio sources in a real world and judges it by the sources'
 * volume and playing state and by the audio system's log of played sounds. Two controls meet here:
 * a static on/off switch shared by the whole process, and the flags held by each manager. Because
 * the switch outlives a test, it is reset around each one. The last test uses the switch with no
 * manager present.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/data/sound/SoundManager.hpp"

using game::AudioState;
using game::AudioType;
using game::SoundManager;

namespace {

// Builds a fresh world for each test. The source and manager pointers refer to objects created in
// that world, so they are valid only as long as it is.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundManager::ResetSwitch();
    asset = engine::Resources::Load<game::SoundSO>("Sound");
    ASSERT_NE(asset, nullptr);
    engine::GameObject* g = world.CreateGameObject("SoundManager");
    auto source = [&](const char* name, bool loop) {
      auto* s = world.CreateGameObject(name, &g->transform())->AddComponent<engine::AudioSource>();
      // Keeps the source from starting by itself, so whatever plays was started by the test.
      s->playOnAwake = false;
      s->loop = loop;
      return s;
    };
    ambient = source("Ambient", true);
    music = source("Music", true);
    sfx = source("SFX", false);
    // The manager is attached before its references are set, so they must all be filled in here
    // before a test calls it.
    manager = g->AddComponent<SoundManager>();
    manager->ambientSource.Reset(ambient);
    manager->musicSource.Reset(music);
    manager->sfxSource.Reset(sfx);
    manager->sound.Reset(asset);
  }
  void TearDown() override { SoundManager::ResetSwitch(); }

  int Played() { return static_cast<int>(audio().played().size()); }
  engine::AudioSystem& audio() { return world.Service<engine::AudioSystem>(); }

  engine::World world;
  game::SoundSO* asset = nullptr;
  SoundManager* manager = nullptr;
  engine::AudioSource *ambient = nullptr, *music = nullptr, *sfx = nullptr;
};

TEST_F(SoundTest, EveryTypeHasASynthesisedClipAndAName) {
  // Starts at 1, so the type with value 0 is not expected to have a clip.
  for (int t = 1; t < game::kAudioTypeCount; ++t) {
    const auto type = static_cast<AudioType>(t);
    const std::string name = game::AudioTypeName(type);
    // The name's prefix chooses the list to search: a type named bgm... must be in musicClips, any
    // other in sfxClips.
    const bool isMusic = name.starts_with("bgm");
    auto clip = SoundManager::GetClipFromType(isMusic ? asset->musicClips : asset->sfxClips, type);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(engine::AudioClips::Has(clip->name)) << name;
    EXPECT_GT(clip->length, 0) << name;
    const auto samples = clip->Synthesize(8000);
    EXPECT_FALSE(samples.empty()) << name;
  }
  for (const auto& info : asset->sfxClips) {
    if (info.type == AudioType::sfxPlayerShooting) {
      EXPECT_EQ(info.name, "PlayerShooting");
    }
  }
  EXPECT_EQ(asset->musicClips[0].name, "Menu");
}

// Ambient sound follows the Music flag although its type is an sfx one, as the "music only" row
// shows. Disable overrides the other flags: with Disable and SFX both set, the effect stays
// silent.
TEST_F(SoundTest, TheSwitchesGateWhatPlays) {
  struct Case {
    const char* what;
    bool enabled;
    AudioState state;
    bool ambientPlays, musicPlays, sfxPlays;
  } cases[] = {
      {"all on", true, AudioState::Music | AudioState::SFX, true, true, true},
      {"music only", true, AudioState::Music, true, true, false},
      {"disabled with effects", true, AudioState::Disable | AudioState::SFX, false, false, false},
      {"switched off", false, AudioState::Music | AudioState::SFX, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio().ClearLog();
    // Stopped so that isPlaying reports this row's result and not a sound left running by the row
    // before.
    ambient->Stop();
    music->Stop();
    SoundManager::SetIsEnabled(c.enabled);
    manager->audioState = c.state;
    manager->PlayAmbientSound(AudioType::sfxAmbient);
    EXPECT_EQ(ambient->isPlaying(), c.ambientPlays);
    manager->PlayMusic(AudioType::bgmMenu);
    EXPECT_EQ(music->isPlaying(), c.musicPlays);
    // Counted after the ambient and music calls, so the difference covers PlaySFX alone.
    const int before = Played();
    manager->PlaySFX(AudioType::sfxShotHit, 0.3f);
    EXPECT_EQ(Played() - before, c.sfxPlays ? 1 : 0);
    if (c.sfxPlays) {
      EXPECT_FLOAT_EQ(sfx->volume, 0.3f);
      EXPECT_TRUE(audio().played().back().oneShot);
    }
  }
}

// The two controls do not combine; each change sets the volumes anew. Clearing Music gives 0,
// switching off and on gives 0.3 although Music is still cleared, and setting the same flags again
// returns it to 0.
TEST_F(SoundTest, TheLastSwitchChangedDecidesTheVolumes) {
  manager->PlayMusic(AudioType::bgmMenu);
  manager->SetAudioState(AudioState::SFX);  // Music cleared
  EXPECT_FLOAT_EQ(music->volume, 0);
  // Off comes first because setting the switch to the value it already has does nothing.
  SoundManager::SetIsEnabled(false);
  SoundManager::SetIsEnabled(true);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_FLOAT_EQ(ambient->volume, 0.3f);
  manager->SetAudioState(AudioState::SFX);
  EXPECT_FLOAT_EQ(music->volume, 0);

  // Switching off keeps running music playing, silently.
  manager->SetAudioState(AudioState::Music | AudioState::SFX);
  manager->PlayMusic(AudioType::bgmMenu);
  SoundManager::SetIsEnabled(false);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0);
}

TEST_F(SoundTest, SwitchChangesAreAnnouncedAndARepeatedValueIsNot) {
  int calls = 0;
  // The event is static and the lambda refers to a local, so it must be unsubscribed before the
  // test ends.
  auto id = SoundManager::OnSoundPrefChanged.Add([&] { ++calls; });
  SoundManager::SetIsEnabled(true);  // unchanged
  EXPECT_EQ(calls, 0);
  SoundManager::SetIsEnabled(false);
  EXPECT_EQ(calls, 1);
  manager->SetAudioState(manager->audioState);  // the flags announce even when unchanged
  EXPECT_EQ(calls, 2);
  SoundManager::OnSoundPrefChanged.Unsubscribe(id);
}

TEST_F(SoundTest, ClipsComeFromTheFirstEntryOfATypeAtRandom) {
  manager->PlayMusic(AudioType::None);
  EXPECT_FALSE(music->isPlaying());
  std::set<std::string> picked;
  // With two equally likely clips, 64 draws miss one of them with a chance of only 2^-63.
  for (int i = 0; i < 64; ++i)
    picked.insert(SoundManager::GetClipFromType(asset->musicClips, AudioType::bgmGameplay)->name);
  EXPECT_EQ(picked.size(), 2u);

  std::vector<game::AudioClipInfo> list(2);
  // Two entries share a type, so the lookup has to settle on one; random choice happens within an
  // entry, never across them.
  list[0].type = list[1].type = AudioType::sfxShotHit;
  list[0].loaded = {engine::AudioClips::Register({"test/first", 0.1f, {}, ""})};
  list[1].loaded = {engine::AudioClips::Register({"test/second", 0.1f, {}, ""})};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(SoundManager::GetClipFromType(list, AudioType::sfxShotHit)->name, "test/first");
  // An emptied first entry still ends the search: the result is null, not the second entry's clip.
  list[0].loaded.clear();
  EXPECT_EQ(SoundManager::GetClipFromType(list, AudioType::sfxShotHit), nullptr);
  EXPECT_EQ(SoundManager::GetClipFromType(list, AudioType::sfxGemAcquisition), nullptr);
}

TEST(SoundSwitch, SettingItWithoutAManagerKeepsTheValue) {
  engine::World world;
  SoundManager::ResetSwitch();
  SoundManager::SetIsEnabled(false);
  EXPECT_FALSE(SoundManager::IsEnabled());
  // Puts the static switch back so that the false set here does not reach later tests.
  SoundManager::ResetSwitch();
}

}  // namespace
