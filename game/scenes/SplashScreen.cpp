/*
 * Fades a canvas group in and out over a set duration, then loads the next scene. SplashScreen
 * starts the director from a routine and sleeps for its duration, while the director advances its
 * own clock every frame and turns it into an alpha.
 */
#include "game/scenes/SplashScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SplashScreen, engine::Behaviour);
COILFIRE_REGISTER_CLASS(PlayableDirector, engine::Behaviour);

void PlayableDirector::Awake() {
  if (playOnAwake) Play();
  Apply();
}

void PlayableDirector::Play() {
  playing_ = true;
  time_ = 0;
  Apply();
}

void PlayableDirector::Stop() {
  playing_ = false;
  time_ = 0;
  Apply();
}

void PlayableDirector::Update() {
  if (!playing_) return;
  time_ += engine::Time::deltaTime();
  if (time_ >= duration) {
    // Held at the duration, the last Apply gives an alpha of 0.
    time_ = duration;
    playing_ = false;
  }
  Apply();
}

void PlayableDirector::Apply() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  const double fade = std::max(1e-3, static_cast<double>(fadeSeconds));
  // With a duration of 3 and a fade of 0.5, time 0.25 gives alpha 0.5; at 2.9 the way out wins
  // with 0.2.
  const double in = std::clamp(time_ / fade, 0.0, 1.0);
  const double out = std::clamp((duration - time_) / fade, 0.0, 1.0);
  group->alpha = static_cast<float>(std::min(in, out));
}

void SplashScreen::Start() { StartRoutine(Run()); }

engine::Routine SplashScreen::Run() {
  double duration = 0;
  if (PlayableDirector* director = playableDirector.Get()) {
    director->Play();
    duration = director->duration;
  }
  // The timeline's duration in whole milliseconds.
  const float seconds = static_cast<float>(std::floor(duration * 1000.0) / 1000.0);
  // With no director the duration stays 0 and the scene loads without a wait.
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  world().scenes().LoadScene(kBootSceneIndex);
}

}  // namespace game
