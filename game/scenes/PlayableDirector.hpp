#pragma once

#include "engine/core/Component.hpp"

namespace game {

// A small timeline player for the splash: fades its object's canvas group in, holds, and fades it
// out over `duration` seconds of scaled time once played.
class PlayableDirector : public engine::Behaviour {
 public:
  double duration = 2.0;  // seconds
  float fadeSeconds = 0.4f;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool playing() const { return playing_; }
  double time() const { return time_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace game
