/*
 * Picks one stick from joysticks, tunes it and turns the object by it. OnEnable selects a stick,
 * makes the timer, copies the debug options over the tuning fields and subscribes to the run's
 * events, which OnDisable drops again. In Update a press restarts the timer at the slow speed; a
 * held frame then turns first, and afterwards refreshes speedRotation and advances the timer. The
 * setters for a stick's own values act on the selected stick and do nothing without one, while the
 * debug tuning writes to the whole list.
 */
#include "game/player/aim/JoystickControl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"
#include "game/stage/GameManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(JoystickControl, engine::Behaviour);

namespace {

bool IsDynamic(const engine::Joystick& j) { return dynamic_cast<const engine::DynamicJoystick*>(&j) != nullptr; }

}  // namespace

JoystickControl::JoystickControl(std::vector<engine::Ref<engine::Joystick>> available)
    : joysticks(std::move(available)) {
  // The gunner's stick belongs to the Gameplay scene.
  dontDestroyOnLoad = false;
}

// Records the id as well, because ShowStick selects by joystickID after a revive; a bare
// SetJoystick call would be forgotten there.
void JoystickControl::SetJoystickID(int id) {
  joystickID = id;
  SetJoystick(id);
}

float JoystickControl::DeadZone() const { return joystick ? joystick->deadZone : 0.0f; }
void JoystickControl::SetDeadZone(float value) {
  // The sign is dropped, so -0.2 is stored as 0.2; the other stick setters for plain numbers do
  // the same.
  if (joystick) joystick->deadZone = std::abs(value);
}

float JoystickControl::MoveThreshold() const {
  // The cast gives null both for a floating stick and for no stick at all, so either case reads as
  // 0.
  auto* dynamic = dynamic_cast<engine::DynamicJoystick*>(joystick.Get());
  return dynamic ? dynamic->moveThreshold : 0.0f;
}
void JoystickControl::SetMoveThreshold(float value) {
  if (auto* dynamic = dynamic_cast<engine::DynamicJoystick*>(joystick.Get())) dynamic->moveThreshold = std::abs(value);
}

float JoystickControl::HandleRange() const { return joystick ? joystick->handleRange : 0.0f; }
void JoystickControl::SetHandleRange(float value) {
  if (joystick) joystick->handleRange = std::abs(value);
}

engine::Vector3 JoystickControl::BackgroundSize() const {
  // Without a stick or a background the answer is a neutral scale of 1 rather than 0.
  return joystick && joystick->background ? joystick->background->transform().localScale() : engine::Vector3(1);
}
void JoystickControl::SetBackgroundSize(const engine::Vector3& scale) {
  if (joystick && joystick->background) joystick->background->transform().SetLocalScale(scale);
}

engine::Vector3 JoystickControl::HandleSize() const {
  return joystick && joystick->handle ? joystick->handle->transform().localScale() : engine::Vector3(1);
}
void JoystickControl::SetHandleSize(const engine::Vector3& scale) {
  if (joystick && joystick->handle) joystick->handle->transform().SetLocalScale(scale);
}

void JoystickControl::SetSlowDuration(float value) {
  slowDuration = value;
  // The timer copies its length, so one already made must be told too. OnEnable later overwrites
  // both with the debug option.
  if (startTouchTimer) startTouchTimer->duration = value;
}

void JoystickControl::SetJoystick(int id) {
  // Everything goes off before one stick is switched on, so two sticks are not left active
  // together.
  for (const auto& j : joysticks)
    if (j) j->gameObject().SetActive(false);
  const bool wantDynamic = id == DYNAMIC;
  // Cleared before the search: if none matches, the former stick, hidden by now, must not stay
  // selected and keep steering Turn.
  joystick.Reset(nullptr);
  for (const auto& j : joysticks)
    if (j && IsDynamic(*j) == wantDynamic) {
      joystick = j;
      break;
    }
  if (!joystick) {
    engine::Log::Warning("JoystickControl: no ", wantDynamic ? "dynamic" : "floating",
                         " joystick in joysticks; add one to aim with joystick mode ", id);
    return;
  }
  joystick->gameObject().SetActive(true);
}

void JoystickControl::EnableJoystick(bool enable) {
  if (!joystick) return;
  engine::GameObject& own = joystick->gameObject();
  // Only Image graphics below the stick's own object are switched; other kinds of Graphic keep
  // their state.
  for (engine::Graphic* g : own.GetComponentsInChildren<engine::Graphic>(true))
    if (&g->gameObject() != &own && dynamic_cast<engine::Image*>(g)) g->SetEnabled(enable);
}

void JoystickControl::StartTimer() {
  speedRotation = speedRotationSlow;
  if (startTouchTimer) startTouchTimer->Reset();
}

void JoystickControl::SetTimeBase() {
  // Without a timer the ramp counts as finished. With speeds 500 and 700, a progress of 0.25 gives
  // 500 + 200 * 0.25 = 550.
  const float progress = startTouchTimer ? startTouchTimer->Progress() : 1.0f;
  speedRotation = speedRotationSlow + (speedRotationBase - speedRotationSlow) * progress;
}

float JoystickControl::Remap(float value, float a, float b, float c, float d, bool clamp) {
  // An empty source range would divide by zero: it maps to one end or the other.
  float result = a == b ? (value < a ? c : d) : (value - a) * (d - c) / (b - a) + c;
  // The target range may run downwards (c above d), and std::clamp needs its lower bound first.
  if (clamp) result = std::clamp(result, std::min(c, d), std::max(c, d));
  return result;
}

engine::Quaternion JoystickControl::RotateTowards(const engine::Quaternion& from, const engine::Quaternion& to,
                                                  float maxDegrees) {
  // Both rotations must be unit quaternions: their dot product is then the cosine of half the
  // angle between them.
  float cosHalf = glm::dot(from, to);
  engine::Quaternion target = to;
  if (cosHalf < 0) {  // the same rotation the short way round
    target = -to;
    cosHalf = -cosHalf;
  }
  // Rotations within about 0.16 degrees count as arrived, whatever maxDegrees is; slerp is not
  // asked to work on nearly equal inputs.
  if (cosHalf > 0.999999f) return to;
  const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
  if (!(maxDegrees < angle)) return to;
  // A zero or negative step holds the rotation; slerp with a negative fraction would turn away
  // from the target.
  if (maxDegrees <= 0) return from;
  // For 90 degrees apart and a limit of 9, the fraction is 0.1. Normalizing keeps rounding from
  // building up over many frames.
  return glm::normalize(glm::slerp(from, target, maxDegrees / angle));
}

void JoystickControl::OnEnable() {
  speedRotation = speedRotationSlow;
  // Enabling goes back to the dynamic stick, whatever id was set before.
  joystickID = DYNAMIC;
  SetJoystick(DYNAMIC);
  EnableJoystick(true);
  // The timer is made once and kept over later enables. It has to exist before ApplyDebugTuning,
  // which writes to it unchecked.
  if (!startTouchTimer) startTouchTimer.emplace(slowDuration, false);
  startTouchTimer->Pause();
  ApplyDebugTuning();
  runEnded_ = GameManager::TempGameOver().Subscribe([this] { HideStick(); });
  playerDied_ = GameManager::OnPlayerDeath().Subscribe([this] { HideStick(); });
  revived_ = GameManager::OnPlayerRevived().Subscribe([this] { ShowStick(); });
  if (!DebugOptions::AimJoystickEnable) {
    EnableJoystick(false);
    JoystickHazelnut* finger = gameObject().GetComponent<JoystickHazelnut>();
    // The component on this object is preferred; the scene is searched only when there is none.
    if (!finger) finger = world().FindObjectOfType<JoystickHazelnut>(true);
    if (finger)
      finger->SetEnabled(true);
    else
      engine::Log::Warning(
          "JoystickControl: joystick aiming is off but the scene has no JoystickHazelnut; nothing aims");
    // This component goes off even when no JoystickHazelnut was found, as the warning above
    // reports.
    SetEnabled(false);
  }
}

void JoystickControl::OnDisable() {
  runEnded_.Reset();
  playerDied_.Reset();
  revived_.Reset();
}

void JoystickControl::HideStick() {
  if (!joystick) return;
  // A finger still down leaves the floating background shown: it goes too.
  if (joystick->background) joystick->background->gameObject().SetActive(false);
  joystick->gameObject().SetActive(false);
}

// Selects by id again instead of reactivating the old object, so an id set while the stick was
// hidden takes effect here.
void JoystickControl::ShowStick() { SetJoystick(joystickID); }

void JoystickControl::ApplyDebugTuning() {
  EnableJoystick(DebugOptions::joystick);
  // The whole list is tuned, not just the selected stick, so a later SetJoystick finds its choice
  // already set up.
  for (const auto& j : joysticks) {
    if (!j) continue;
    j->deadZone = std::abs(DebugOptions::deadzone);
    j->handleRange = std::abs(DebugOptions::handleRange);
    if (j->background) j->background->transform().SetLocalScale(engine::Vector3(DebugOptions::backgroundSize));
    if (j->handle) j->handle->transform().SetLocalScale(engine::Vector3(DebugOptions::handleSize));
    if (auto* dynamic = dynamic_cast<engine::DynamicJoystick*>(j.Get()))
      dynamic->moveThreshold = std::abs(DebugOptions::moveThreshold);
  }
  slowDuration = DebugOptions::slowDuration;
  lerpDurationToNormalSpeed = DebugOptions::lerpDurationToNormalSpeed;
  speedRotationSlow = DebugOptions::lerpSpeedSlow;
  speedRotationBase = DebugOptions::lerpSpeed;
  minSpeedMultiplier = DebugOptions::minSpeedMultiplier;
  maxSpeedMultiplier = DebugOptions::maxSpeedMultiplier;
  minAngle = DebugOptions::minAngle;
  maxAngle = DebugOptions::maxAngle;
  startTouchTimer->duration = slowDuration;
}

void JoystickControl::Start() { firstTouch = false; }

void JoystickControl::Update() {
  if (GameManager::IsPaused() || !GameManager::IsStarted()) return;
  const engine::InputSystem& input = world().Service<engine::InputSystem>();
  if (input.GetMouseButtonDown(0)) {
    // The two events go out on the first press only; Start clears the flag.
    if (!firstTouch) {
      PlayerTracking::SendEvent(TrackEventType::showJoystick, 0, false);
      PlayerTracking::SendEvent(TrackEventType::firstTouch, 0, false);
    }
    firstTouch = true;
    StartTimer();
  }
  if (input.GetMouseButton(0)) {
    // Turning comes before the speed update, so each frame turns with the speed worked out on the
    // previous held frame, and the press frame with the slow speed StartTimer has just set.
    Turn(engine::Time::deltaTime());
    SetTimeBase();
    if (startTouchTimer) startTouchTimer->Tick(engine::Time::deltaTime());
  }
}

void JoystickControl::Turn(float deltaTime) {
  if (!joystick) return;
  const float h = joystick->Horizontal();
  const float v = joystick->Vertical();
  if (h == 0 && v == 0) return;  // inside the dead zone: the gunner keeps its rotation
  // The stick's axes map to world X and Z, so the aim does not depend on where the object faces.
  engine::Vector3 d(h, 0, v);
  const float length = glm::length(d);
  d = length > 1e-5f ? d / length : engine::Vector3(0);
  // Keeps the last usable direction, so LookRotation below is not given a zero vector.
  if (glm::dot(d, d) > 1e-4f) lastDirection = d;
  // Clamped: rounding can push the dot product just past 1, and acos would give NaN.
  const float cosAngle = std::clamp(glm::dot(d, transform().forward()), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosAngle));
  // With the class defaults (5 to 90 degrees onto 0 to 1), 47.5 degrees off gives 42.5 / 85 = 0.5;
  // at speed 500 and a 0.02 s frame the limit is 5 degrees. At 5 degrees or less the factor is 0
  // and the turn stops.
  const float factor = Remap(angle, minAngle, maxAngle, minSpeedMultiplier, maxSpeedMultiplier, true);
  const engine::Quaternion target = engine::LookRotation(lastDirection, engine::Up());
  transform().SetRotation(RotateTowards(transform().rotation(), target, factor * speedRotation * deltaTime));
}

}  // namespace game
