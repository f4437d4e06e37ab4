#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

// Every scene change after the splash: closes the curtain (its animator's trigger "In"), loads
// the scene asynchronously with its activation held until the curtain is closed, and opens the
// curtain ("Out") delayOut seconds after the load is done.
//
// The curtain wait is the length of the state the "In" trigger leads to (the closing state), not
// of the state the curtain is in when the trigger is set. A Load while one is running is ignored.
class SceneLoader : public Singleton<SceneLoader> {
 public:
  static constexpr const char* kTriggerIn = "In";
  static constexpr const char* kTriggerOut = "Out";

  // Starts the sequence on the registered loader and returns at once. Without a loader the scene
  // is loaded directly (reported), so that a scene change never gets lost.
  static void Load(const std::string& name, float delayOut, bool playInBeforeLoading);
  // Load with the active scene's name.
  static void Reload(float delayOut, bool playInBeforeLoading);

  bool isLoading() const { return loading_; }
  engine::Animator* animator() const { return animator_.Get(); }

  // The curtain's state machine: "Open" --In--> "Closing" -> "Closed" --Out--> "Opening" -> "Open".
  static std::shared_ptr<const engine::AnimatorController> CurtainController(float closeSeconds = 0.4f,
                                                                             float openSeconds = 0.4f);
  // The seconds the curtain takes to close from its current state.
  float ClosingLength() const;

 protected:
  void OnAwake() override;
  // A sequence ends with its host's deactivation; later loads must not be refused for it.
  void OnDisable() override { loading_ = false; }

 private:
  engine::Routine LoadingSequence(std::string name, float delayOut, bool playInBeforeLoading);
  engine::Routine WaitForAnimatorToFinish();
  void Begin(const std::string& name, float delayOut, bool playInBeforeLoading);

  engine::Ref<engine::Animator> animator_;
  bool loading_ = false;
};

// Shows the curtain: a full-screen image whose opacity follows the curtain's animator state.
class CurtainView : public engine::Behaviour {
 public:
  void LateUpdate() override;
  // 0 open, 1 closed.
  float cover() const { return cover_; }

 private:
  float cover_ = 0;
};

}  // namespace game
