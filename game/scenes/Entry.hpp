#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

// The boot scene's component. When created it starts analytics, loads every save record and the
// secondary advert network; when started it fetches the remote values, reports the cohort,
// initialises the game services, reports a first install and loads "Menu" (a player past stage 0)
// or "Gameplay".
//
// A step that fails is reported and the sequence goes on, so that the install id is stored and the
// next scene always loads.
class Entry : public engine::Behaviour {
 public:
  static constexpr const char* kGuidKey = "guid";
  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kGameplayScene = "Gameplay";

  std::string environment = "production";
  engine::Ref<engine::Text> txtVersion;

  // The application's version followed by RemoteVersionA and RemoteVersionB.
  static std::string VersionString();
  // "f" without activated remote values; else "a" for balance type "standard", otherwise "c".
  static std::string RemoteVersionA();
  // "f" without activated remote values; else "c" when interstitials are enabled, otherwise "a".
  static std::string RemoteVersionB();

  void Awake() override;
  void Start() override;

  bool startSequenceDone() const { return done_; }

 private:
  engine::Routine StartSequence();
  void NextScene();
  bool done_ = false;
};

}  // namespace game
