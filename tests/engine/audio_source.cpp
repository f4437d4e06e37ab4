/*
 * Checks audio playback by stepping a World in frames of 1/60 s and reading what the sources and
 * the AudioSystem report. Play and PlayOneShot add entries to the played() list, and tests that
 * care about voices install a RecordingBackend to see the commands sent out. Changes to volume or
 * mute reach that backend during a later Step, so such a test must step before it looks. Clip
 * loading from JSON and sample synthesis are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Sets just a name and a length, which is all that the timing tests need, since playback ends by
// the clip's length and not by its samples.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float length) {
  AudioClip c;
  c.name = name;
  c.length = length;
  return std::make_shared<const AudioClip>(c);
}

// Records what the audio system asks of a backend.
class RecordingBackend : public IAudioBackend {
 public:
  struct Call {
    std::string what;
    VoiceId voice;
    float volume;
  };
  void StartVoice(VoiceId v, const AudioClip&, const VoiceSettings& s) override {
    calls.push_back({"start", v, s.volume});
  }
  void UpdateVoice(VoiceId v, const VoiceSettings& s) override { calls.push_back({"update", v, s.volume}); }
  // Pausing and stopping carry no settings, so the 0 here is filler and not a volume that was
  // sent.
  void PauseVoice(VoiceId v, bool paused) override { calls.push_back({paused ? "pause" : "resume", v, 0}); }
  void StopVoice(VoiceId v) override { calls.push_back({"stop", v, 0}); }
  // Kept in call order. Tests hold the backend by shared_ptr, so they can go on reading this after
  // handing it to the audio system.
  std::vector<Call> calls;
};

struct AudioFixture : ::testing::Test {
  World world;
  AudioSource* source = nullptr;
  // Initialised from world, so it must stay declared after it.
  AudioSystem& audio = world.Service<AudioSystem>();
  void SetUp() override {
    source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    // Turned off before the first step, so that only explicit plays show up in the counts.
    source->playOnAwake = false;
  }
};

TEST_F(AudioFixture, NonLoopingClipStopsAfterItsLength) {
  source->clip = Clip("Beep", 0.1f);  // six frames of 1/60 s
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  for (int frame = 1; frame <= 5; ++frame) {
    world.Step();
    EXPECT_TRUE(source->isPlaying()) << "frame " << frame;
    EXPECT_NEAR(source->time(), frame / 60.0f, 1e-4f);
  }
  // The sixth step reaches 6/60 = 0.1 s, the clip's full length. The source then stops and its
  // time returns to zero instead of resting at the end.
  world.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].clip, "Beep");
  EXPECT_FALSE(audio.played()[0].oneShot);
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingAndWraps) {
  source->clip = Clip("Crawl", 0.25f);
  source->loop = true;
  source->Play();
  world.StepFrames(21);  // 0.35 s
  EXPECT_TRUE(source->isPlaying());
  // 21 frames are 0.35 s, and 0.35 - 0.25 leaves 0.1, so wrapping keeps the remainder and does not
  // restart at zero.
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioFixture, PitchChangesHowLongAClipLasts) {
  source->clip = Clip("Beep", 0.1f);
  source->pitch = 2;
  source->Play();
  // At pitch 2 the 0.1 s clip lasts 0.05 s, or three frames, so it still sounds after two.
  world.StepFrames(2);
  EXPECT_TRUE(source->isPlaying());
  world.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, OneShotsAreRecordedAndOverlap) {
  source->volume = 0.5f;
  const auto hit = Clip("Hit", 0.05f);
  // Moves the clock off zero, so the recorded start time of 1/60 s can be told from a default.
  world.Step();
  source->PlayOneShot(hit, 0.6f);
  source->PlayOneShot(hit);
  // One-shots alone make the source count as playing, as no clip was assigned to it.
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(audio.played().size(), 2u);
  const PlayedSound& first = audio.played()[0];
  EXPECT_EQ(first.clip, "Hit");
  EXPECT_TRUE(first.oneShot);
  // The source volume multiplies the one-shot's own scale: 0.5 * 0.6 = 0.3. The second call gives
  // no scale and is recorded at the plain 0.5.
  EXPECT_FLOAT_EQ(first.volume, 0.3f);
  EXPECT_NEAR(first.time, 1 / 60.0, 1e-9);
  EXPECT_EQ(first.source, "Speaker");
  EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.5f);
  EXPECT_EQ(audio.CountPlayed("Hit"), 2);
  world.StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, MuteSilencesButStillPlays) {
  auto backend = std::make_shared<RecordingBackend>();
  audio.SetBackend(backend);
  source->clip = Clip("Music", 10);
  source->volume = 0.3f;
  source->mute = true;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(audio.played().size(), 1u);
  // The record keeps two levels: volume ignores mute, while heard is what is left after it.
  EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(audio.played()[0].heard, 0.0f);
  ASSERT_EQ(backend->calls.size(), 1u);
  EXPECT_FLOAT_EQ(backend->calls[0].volume, 0.0f);

  source->mute = false;
  world.Step();  // the change reaches the backend once a frame
  ASSERT_EQ(backend->calls.size(), 2u);
  EXPECT_EQ(backend->calls[1].what, "update");
  EXPECT_FLOAT_EQ(backend->calls[1].volume, 0.3f);
  AudioListener::SetVolume(0.5f);
  world.Step();
  // The listener's volume scales the source's: 0.3 * 0.5 = 0.15.
  EXPECT_FLOAT_EQ(backend->calls.back().volume, 0.15f);
  world.Step();
  EXPECT_EQ(backend->calls.size(), 3u);  // nothing changed: nothing sent

  // Muting silences the one-shots still sounding as well.
  source->PlayOneShot(Clip("Hit", 1), 0.5f);
  // Three factors meet here: source 0.3, listener 0.5 and one-shot scale 0.5, giving 0.075.
  EXPECT_FLOAT_EQ(backend->calls.back().volume, 0.075f);
  const VoiceId hit = backend->calls.back().voice;
  source->mute = true;
  world.Step();
  int silenced = 0;
  // Filtering by voice matters because the music is muted in the same frame and is not the voice
  // under test. Each match adds one, so a repeated update would fail the check.
  for (const auto& c : backend->calls) silenced += c.what == "update" && c.voice == hit && c.volume == 0.0f;
  EXPECT_EQ(silenced, 1);
}

TEST_F(AudioFixture, BackendSeesTheVoiceStartPauseAndEnd) {
  auto backend = std::make_shared<RecordingBackend>();
  audio.SetBackend(backend);
  source->clip = Clip("Beep", 0.05f);
  source->Play();
  world.Step();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  const float pausedAt = source->time();
  // Ten frames are far longer than the 0.05 s clip, so a paused voice that kept counting would
  // have ended here.
  world.StepFrames(10);
  EXPECT_FLOAT_EQ(source->time(), pausedAt);
  source->UnPause();
  // One of the clip's three frames passed before the pause, so two finish it and the third is
  // spare.
  world.StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
  std::vector<std::string> what;
  for (const auto& c : backend->calls) what.push_back(c.what);
  // A clip that runs out by itself still sends "stop". No "update" appears because the settings
  // never changed.
  EXPECT_EQ(what, (std::vector<std::string>{"start", "pause", "resume", "stop"}));
}

TEST_F(AudioFixture, DisabledSourceRefusesToPlayAndDisablingStops) {
  LogCapture log;
  source->clip = Clip("Music", 10);
  source->Play();
  // The clip lasts 10 s and no frame has passed, so only disabling can have stopped it.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));
  // The refused Play logs a warning and leaves no entry, so the count stays at the first play.
  EXPECT_EQ(audio.played().size(), 1u);
}

// Does without the fixture, which switches playOnAwake off. Clip and loop are assigned after the
// component is added and still take effect, because the automatic start waits for the step.
TEST(AudioPlayOnAwake, PlaysAtTheEndOfTheEnablingFrameWithFieldsSetAfterAdding) {
  World world;
  auto* source = world.CreateGameObject("Ambient")->AddComponent<AudioSource>();
  source->clip = Clip("Wind", 5);
  source->loop = true;
  world.Step();
  EXPECT_TRUE(source->isPlaying());
  auto& audio = world.Service<AudioSystem>();
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_TRUE(audio.played()[0].loop);

  auto* quiet = world.CreateGameObject("Quiet")->AddComponent<AudioSource>();
  quiet->clip = Clip("Roar", 1);
  // This source must stay silent for the last check too, since it shares the clip name "Roar" with
  // the eager one.
  quiet->playOnAwake = false;
  world.Step();
  EXPECT_FALSE(quiet->isPlaying());

  // Playing at once after adding does not play twice.
  auto* eager = world.CreateGameObject("Eager")->AddComponent<AudioSource>();
  eager->clip = Clip("Roar", 1);
  eager->Play();
  world.Step();
  EXPECT_EQ(audio.CountPlayed("Roar"), 1);
}

TEST(AudioClipData, ParsesSynthesisAndReportsBadFields) {
  const auto j = nlohmann::json::parse(R"([
    {"name": "Laser", "synth": {"wave": "square", "frequency": 880, "endFrequency": 220, "length": 0.25}},
    {"name": "Music", "file": "music.wav", "length": 30},
    {"name": "Bad", "synth": {"wave": "hum"}},
    {"length": 1}
  ])");
  LogCapture log;
  // Returns the number of clips accepted. The entry with an unknown wave and the one without a
  // name are logged and skipped, and the other two still load.
  EXPECT_EQ(AudioClips::LoadJson(j, "test-clips.json"), 2);
  const auto laser = AudioClips::Find("Laser");
  ASSERT_TRUE(laser);
  EXPECT_FLOAT_EQ(laser->length, 0.25f);
  ASSERT_TRUE(laser->synthesis);
  EXPECT_EQ(laser->synthesis->wave, WaveKind::Square);
  EXPECT_FLOAT_EQ(laser->synthesis->endFrequency, 220);
  EXPECT_EQ(AudioClips::Find("Music")->file, "music.wav");
  EXPECT_FALSE(AudioClips::Has("Bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"wave\" must be one of"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"name\""));

  const std::vector<float> samples = laser->Synthesize(8000);
  // 0.25 s at 8000 samples per second gives 2000 samples.
  ASSERT_EQ(samples.size(), 2000u);
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // The bounds rule out a silent or very faint result as well as samples beyond full scale.
  EXPECT_GT(peak, 0.5f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_NEAR(samples.back(), 0.0f, 0.01f);  // the release fades it out
}

}  // namespace

namespace {

TEST(AudioSourceTime, SeekingAndChangingPitchWhilePlaying) {
  World world;
  auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = std::make_shared<const AudioClip>(AudioClip{"Song", 1.0f, std::nullopt, {}});
  source->Play();
  world.StepFrames(6);  // 0.1 s
  source->SetTime(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  source->pitch = 2;
  // A change of pitch counts from the end of the frame it is seen in (game code sets it during
  // a frame, when the clock stands still), so one frame still runs at the old pitch here.
  world.StepFrames(6);
  // One frame at the old pitch and five at double speed: 0.5 + 1/60 + 10/60, about 0.683.
  EXPECT_NEAR(source->time(), 0.5f + 1 / 60.0f + 2 * 5 / 60.0f, 1e-4f);
  // Twelve frames at pitch 2 add 0.4 s, which takes the position from 0.683 past the clip's 1 s.
  world.StepFrames(12);  // past the end at double speed
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(world.Service<AudioSystem>().played().size(), 1u);  // seeking is not a new play
}

}  // namespace
