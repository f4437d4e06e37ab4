/*
 * Holds the run paused behind a joystick hint until the player touches the screen. The snake's
 * entrance event calls Init, which reads the saved flag and, if the hint is still due, pauses the
 * run and shows it. Update then swings the handle and finger until a touch, when DisableTutorial
 * resumes the run, hides the hint and saves the flag. Until Init has set levelStarted, Update does
 * nothing.
 */
#include "game/screens/TutorialJoystick.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/save/DataTable.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(TutorialJoystick, engine::Behaviour);

namespace {
constexpr float kLeanSeconds = 1.6f;  // one swing left and right
constexpr float kLeanDistance = 90;   // canvas units from the stick's centre
}  // namespace

bool TutorialJoystick::Dismissed() {
  // Text that does not parse as a bool counts as not dismissed, the same as a missing key.
  return SaveValue::ParseBoolText(engine::PlayerPrefs::GetString(KEY, "false")).value_or(false);
}

void TutorialJoystick::OnEnable() {
  ListenWhileEnabled(StageManager::OnSnakeEntranceCompleted(), [this] { Init(); });
}

void TutorialJoystick::Init() {
  tutorialCompleted = Dismissed();
  if (tutorialCompleted) return;
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
  if (engine::GameObject* hint = joystickTutorial.Get()) hint->SetActive(true);
  // Starting from 0 puts the first frames of the swing near the stick's centre.
  animationSeconds_ = 0;
  levelStarted = true;
}

void TutorialJoystick::Update() {
  if (tutorialCompleted || !levelStarted) return;
  // A touch held from before the hint showed counts as well.
  if (engine::Input::GetMouseButton(0)) {
    DisableTutorial();
    return;
  }
  AnimateTutorial();
}

void TutorialJoystick::AnimateTutorial() {
  // The run is paused, but the clock still runs: the animation keeps going.
  animationSeconds_ += engine::Time::deltaTime();
  // A full sine per swing: 0.4 seconds gives 90, 0.8 is back at the centre and 1.2 gives -90.
  const float lean = std::sin(animationSeconds_ / kLeanSeconds * 2 * 3.14159265f) * kLeanDistance;
  if (engine::RectTransform* h = handle.Get()) h->anchoredPosition = {lean, 0};
  if (engine::RectTransform* f = finger.Get()) f->anchoredPosition = {lean, 0};
}

void TutorialJoystick::DisableTutorial() {
  if (GameManager* gm = GameManager::Instance()) gm->ReturnGame();
  if (engine::GameObject* hint = joystickTutorial.Get()) hint->SetActive(false);
  // Stops Update at its first check, so a touch that is still held does not resume the run again.
  tutorialCompleted = true;
  engine::PlayerPrefs::SetString(KEY, "True");
}

}  // namespace game
