/*
 * Builds the debug panel's options and turns edits into changes to the game. After the first scene
 * load, OnStartup makes the container, and Register hands the registry rows whose callbacks hold
 * it weakly. An edit comes back through such a callback to a setter, which stores the value and
 * usually passes it on to the remote values, to Cheats or to a scene object. Scene objects are
 * looked up on each call, since the rows stay while scenes come and go. A snapshot taken during
 * static initialisation lets ResetDefaults restore the defaults.
 */
#include "game/core/DebugOptions.hpp"

#include <cassert>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Adverts.hpp"
#include "game/core/Cheats.hpp"
#include "game/core/InRunDisplay.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/debug/SceneObject.hpp"
#include "game/player/aim/AimLine.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"

namespace game {

namespace {

std::string Text(bool value) { return engine::OptionsRegistry::ToText(value); }

using Kind = engine::DebugOption::Kind;
// Maps an option's value type to its row kind. Only these three types have a branch, so an option
// of another type needs one added here.
template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return Kind::Bool;
  if constexpr (std::is_same_v<T, int>) return Kind::Int;
  if constexpr (std::is_same_v<T, float>) return Kind::Float;
}

// The panel's table of this container, built row by row in declared order.
class Table {
 public:
  // Holds the container weakly, because the rows end up in the registry: an owning pointer in each
  // callback would keep the container alive as long as its rows.
  explicit Table(std::weak_ptr<DebugOptions> self) : self_(std::move(self)) {}

  template <class T>
  void Option(const char* category, const char* member, DebugOptions::DisplayNameAttribute label,
              T (DebugOptions::*get)() const, void (DebugOptions::*set)(T)) {
    engine::DebugOption o = Row(category, member, label, KindOf<T>());
    std::weak_ptr<DebugOptions> self = self_;
    // Once the container is gone the row reads as false, 0 or 0.0, and an edit is dropped.
    o.get = [self, get]() -> engine::OptionValue {
      const auto options = self.lock();
      return options ? ((*options).*get)() : T{};
    };
    o.set = [self, set](const engine::OptionValue& value) {
      // The value must hold exactly T: std::get throws for another alternative, so an int sent to
      // a float option such as DeadZone is not converted.
      if (const auto options = self.lock()) ((*options).*set)(std::get<T>(value));
    };
    rows_.push_back(std::move(o));
  }
  void Action(const char* category, const char* member, DebugOptions::DisplayNameAttribute label,
              void (DebugOptions::*run)()) {
    engine::DebugOption o = Row(category, member, label, Kind::Action);
    o.invoke = [self = self_, run] {
      if (const auto options = self.lock()) ((*options).*run)();
    };
    rows_.push_back(std::move(o));
  }
  // Empties the table by moving the rows out, so it is the last call to make on it.
  std::vector<engine::DebugOption> Take() { return std::move(rows_); }

 private:
  static engine::DebugOption Row(const char* category, const char* member, DebugOptions::DisplayNameAttribute label,
                                 Kind kind) {
    engine::DebugOption o;
    o.category = category;
    o.member = member;
    // A std::string can't be built from a null pointer, so a label without a name becomes empty;
    // the member name still identifies the row.
    o.label = label.name ? label.name : "";
    o.kind = kind;
    return o;
  }
  std::weak_ptr<DebugOptions> self_;
  std::vector<engine::DebugOption> rows_;
};

// Passes a setting to the current scene's joystick through a setter chosen by member pointer. With
// no joystick there nothing happens, and the value survives in the option's field, which the
// caller writes first.
void ApplyToJoystick(void (JoystickControl::*apply)(float), float value) {
  if (JoystickControl* control = SceneObject<JoystickControl>()) (control->*apply)(value);
}

}  // namespace

int DebugOptions::Register(engine::OptionsRegistry& registry) {
  // weak_from_this() is empty unless a shared_ptr owns the container. Where asserts are compiled
  // out, such a container would still register, but its rows would read as zero values and its
  // actions would do nothing.
  assert(!weak_from_this().expired() && "make the container with std::make_shared");
  using D = DebugOptions;
  Table t(weak_from_this());
  // The second string is the member name that OnPropertyChanged passes to NotifyChanged, so
  // renaming a row means renaming it in those calls too, as for Numbers, HUD and
  // EnableJoystickVisual in SetAll.
  t.Option<bool>("Interstitial", "InterstitialEnabled", {}, &D::InterstitialEnabled, &D::SetInterstitialEnabled);
  t.Option<bool>("Interstitial", "InterstitialLevelupTrigger", {}, &D::InterstitialLevelupTrigger,
                 &D::SetInterstitialLevelupTrigger);
  t.Option<bool>("Interstitial", "RvCooldownReset", {}, &D::RvCooldownReset, &D::SetRvCooldownReset);
  t.Action("Difficulty", "Stardard", {}, &D::Stardard);
  t.Action("Difficulty", "Harder25", {"Harder 25"}, &D::Harder25);
  t.Action("Control", "ToggleAimLine", {}, &D::ToggleAimLine);
  // An action row carries no value, so JoystickModeApply reads the joystickMode field. Level and
  // Upgrade are paired with their Apply actions for the same reason.
  t.Option<int>("Control", "JoystickMode", {}, &D::JoystickMode, &D::SetJoystickMode);
  t.Action("Control", "JoystickModeApply", {}, &D::JoystickModeApply);
  t.Action("Debug", "OpenMaxDebugger", {"Open Max Debugger"}, &D::OpenMaxDebugger);
  t.Action("Debug", "OpenCreativeDebugger", {"Open Creative Debugger"}, &D::OpenCreativeDebugger);
  t.Action("Debug", "HideBanner", {"Hide Banner"}, &D::HideBanner);
  t.Action("Game", "PauseGame", {}, &D::PauseGame);
  t.Action("Game", "UnpauseGame", {}, &D::UnpauseGame);
  t.Action("Game", "KillSnake", {}, &D::KillSnake);
  t.Action("Game", "KillPlayer", {}, &D::KillPlayer);
  t.Action("Game", "LevelUp", {}, &D::LevelUp);
  t.Action("Game", "ReseGemsChained", {}, &D::ReseGemsChained);
  t.Action("Game", "StageBenchmark", {}, &D::StageBenchmark);
  t.Action("Game", "BoosterBenchmark", {}, &D::BoosterBenchmark);
  t.Option<bool>("Quality", "SRPBatcher", {}, &D::SRPBatcher, &D::SetSRPBatcher);
  t.Option<bool>("Quality", "LightweightShader", {}, &D::LightweightShader, &D::SetLightweightShader);
  t.Action("Quality", "RandomizeSegmentsType", {}, &D::RandomizeSegmentsType);
  t.Action("Currencies", "FullCurrencies", {"Add 1B Currencies"}, &D::FullCurrencies);
  t.Action("Currencies", "NoCurrencies", {}, &D::NoCurrencies);
  t.Option<int>("Change Level", "Level", {}, &D::Level, &D::SetLevel);
  t.Action("Change Level", "SetLevelApply", {}, &D::SetLevelApply);
  t.Action("Progression", "LevelsWithBats", {}, &D::LevelsWithBats);
  t.Action("Progression", "ResetSave", {}, &D::ResetSave);
  t.Option<int>("Progression", "Upgrade", {}, &D::Upgrade, &D::SetUpgrade);
  t.Action("Progression", "SetUpgradeApply", {}, &D::SetUpgradeApply);
  t.Action("Sound", "DisableMusic", {}, &D::DisableMusic);
  t.Action("Sound", "DisableSFX", {}, &D::DisableSFX);
  t.Action("Joystick", "AimFingerPosition", {}, &D::AimFingerPosition);
  t.Action("Joystick", "AimJoystick", {}, &D::AimJoystick);
  t.Option<bool>("Joystick", "EnableJoystickVisual", {}, &D::EnableJoystickVisual, &D::SetEnableJoystickVisual);
  t.Option<float>("Joystick", "DeadZone", {}, &D::DeadZone, &D::SetDeadZone);
  t.Option<float>("Joystick", "MoveThreshold", {}, &D::MoveThreshold, &D::SetMoveThreshold);
  t.Option<float>("Joystick", "HandleRange", {}, &D::HandleRange, &D::SetHandleRange);
  t.Option<float>("Joystick", "BackgroundSize", {}, &D::BackgroundSize, &D::SetBackgroundSize);
  t.Option<float>("Joystick", "HandleSize", {}, &D::HandleSize, &D::SetHandleSize);
  t.Option<float>("Joystick", "SlowDuration", {"Duration first touch"}, &D::SlowDuration, &D::SetSlowDuration);
  t.Option<float>("Joystick", "LerpDurationToNormalSpeed", {"Slow to normal duration"}, &D::LerpDurationToNormalSpeed,
                  &D::SetLerpDurationToNormalSpeed);
  t.Option<float>("Joystick", "LerpSpeedSlow", {"Speed first touch"}, &D::LerpSpeedSlow, &D::SetLerpSpeedSlow);
  t.Option<float>("Joystick", "LerpSpeed", {"Speed after first touch"}, &D::LerpSpeed, &D::SetLerpSpeed);
  t.Option<float>("Joystick", "MinSpeedMultiplier", {"Min Speed Multiplier"}, &D::MinSpeedMultiplier,
                  &D::SetMinSpeedMultiplier);
  t.Option<float>("Joystick", "MaxSpeedMultiplier", {"Max Speed Multiplier"}, &D::MaxSpeedMultiplier,
                  &D::SetMaxSpeedMultiplier);
  t.Option<float>("Joystick", "MinAngle", {"Min Angle"}, &D::MinAngle, &D::SetMinAngle);
  t.Option<float>("Joystick", "MaxAngle", {"Max Angle"}, &D::MaxAngle, &D::SetMaxAngle);
  t.Option<bool>("UI Control", "All", {}, &D::All, &D::SetAll);
  t.Option<bool>("UI Control", "HUD", {}, &D::HUD, &D::SetHUD);
  t.Option<bool>("UI Control", "Numbers", {}, &D::Numbers, &D::SetNumbers);
  return registry.AddOptionContainer("DebugOptions", t.Take());
}

namespace {

// The defaults as built, taken at start-up before anything can change them.
struct BuiltDefaults {
  // Each pair keeps a static field's address next to its value at the time of the snapshot, so
  // restoring takes one loop per type.
  std::vector<std::pair<bool*, bool>> flags;
  std::vector<std::pair<float*, float>> numbers;
  std::string difficulty;
};

const BuiltDefaults& AsBuilt() {
  static const BuiltDefaults built = [] {
    BuiltDefaults d;
    // ResetDefaults restores only what is listed here, among the floats below, and difficulty; a
    // new option has to be added to take part.
    for (bool* f : {&DebugOptions::interstitialEnabled, &DebugOptions::interstitialLevelupTrigger,
                    &DebugOptions::rvCooldownReset, &DebugOptions::joystick, &DebugOptions::AimJoystickEnable})
      d.flags.emplace_back(f, *f);
    for (float* n :
         {&DebugOptions::deadzone, &DebugOptions::moveThreshold, &DebugOptions::backgroundSize,
          &DebugOptions::handleRange, &DebugOptions::handleSize, &DebugOptions::lerpSpeedSlow, &DebugOptions::lerpSpeed,
          &DebugOptions::lerpDurationToNormalSpeed, &DebugOptions::slowDuration, &DebugOptions::minSpeedMultiplier,
          &DebugOptions::maxSpeedMultiplier, &DebugOptions::minAngle, &DebugOptions::maxAngle})
      d.numbers.emplace_back(n, *n);
    d.difficulty = DebugOptions::difficulty;
    return d;
  }();
  return built;
}
// Takes the snapshot during static initialisation. Left to the first ResetDefaults, it would
// record values the panel had already changed and restore those.
const bool builtDefaultsTaken = (AsBuilt(), true);

}  // namespace

// Writes the fields directly, so no setter runs: remote values, the scene's joystick and the panel
// are not told. Fields outside the snapshot, such as level, hud and srpBatcher, keep what they
// hold.
void DebugOptions::ResetDefaults() {
  (void)builtDefaultsTaken;
  const BuiltDefaults& built = AsBuilt();
  for (const auto& [field, value] : built.flags) *field = value;
  for (const auto& [field, value] : built.numbers) *field = value;
  difficulty = built.difficulty;
}

void DebugOptions::OnStartup(engine::World& world) {
  // Keeps the container alive, since the rows hold it only weakly. It has to be made by
  // make_shared before Register, which needs weak_from_this().
  current_ = std::make_shared<DebugOptions>();
  auto& registry = world.Service<engine::OptionsRegistry>();
  current_->Register(registry);
  struct Remote {
    const char* name;
    std::function<std::string()> value;
  };
  // Each row holds a function, not a value, so RemoteVars is read whenever the row is asked for,
  // and a later change by SetInterstitialEnabled or LevelsWithBats shows up.
  const Remote remote[] = {
      {RemoteVars::HAS_BATS, [] { return Text(RemoteVars::HasBats); }},
      {RemoteVars::INTERSTITIAL_ENABLED, [] { return Text(RemoteVars::interstitialEnabled); }},
      {RemoteVars::INTERSTITIAL_LEVELUP_TRIGGER, [] { return Text(RemoteVars::interstitialLevelupTrigger); }},
      {RemoteVars::RV_COOLDOWN_RESET, [] { return Text(RemoteVars::rvCooldownReset); }},
      {RemoteVars::INSTERSTITIAL_STARTING_LEVEL, [] { return std::to_string(RemoteVars::interstitialStartingLevel); }},
      {RemoteVars::INTERSTITIAL_COOLDOWN_TIMER, [] { return std::to_string(RemoteVars::interstitialCooldownTimer); }},
      {RemoteVars::INTERSTITIAL_COOLDOWN_STAGE, [] { return std::to_string(RemoteVars::interstitialCooldownStage); }},
      {RemoteVars::IAP_INTERSTITIAL_TIMER_INCREASE,
       [] { return std::to_string(RemoteVars::iapInterstitialTimerIncrease); }},
      {RemoteVars::BALANCE_TYPE, [] { return RemoteVars::balanceType; }},
  };
  for (const Remote& row : remote) AddSystemInfo(world, "Remote Vars", row.name, row.value);
  AddSystemInfo(world, "System Information", "GPU", [] { return engine::SystemInfo::graphicsDeviceName(); });
  AddSystemInfo(world, "System Information", "RAM",
                [] { return std::to_string(engine::SystemInfo::systemMemorySize()); });
  AddSystemInfo(world, "System Information", "CPU Cores",
                [] { return std::to_string(engine::SystemInfo::processorCount()); });
  AddSystemInfo(world, "System Information", "Support Vibration",
                [] { return Text(engine::SystemInfo::supportsVibration()); });
}

// The getter is moved into the registry and may run long after this call, so whatever it captures
// must live as long as the row.
void DebugOptions::AddSystemInfo(engine::World& world, const std::string& category, const std::string& name,
                                 std::function<std::string()> getter) {
  world.Service<engine::OptionsRegistry>().AddInfo({category, name, std::move(getter), false});
}

// Both events are raised even without a world; only the panel's refresh needs one. SetHUD and
// SetNumbers don't call this themselves, so code that changes them outside their own row has to,
// as SetAll does.
void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.Raise(this, propertyName);
  propertyChangedByName.Raise(propertyName);
  // The panel of the running world shows the member's new value.
  if (engine::World* world = engine::World::CurrentOrNull())
    if (auto* registry = world->FindService<engine::OptionsRegistry>()) registry->NotifyChanged(propertyName);
}

// ---- Interstitial and Difficulty ---------------------------------------------------------------

void DebugOptions::SetInterstitialEnabled(bool value) {
  // Assigns from right to left: the remote value, then the panel's field. The field only seeds the
  // remote value on first use, so writing it alone would not reach one already seeded. The reload
  // then starts again from the entry scene with the new setting.
  interstitialEnabled = RemoteVars::interstitialEnabled = value;
  Cheats::ReloadScene();
}

void DebugOptions::SetInterstitialLevelupTrigger(bool value) {
  interstitialLevelupTrigger = RemoteVars::interstitialLevelupTrigger = value;
  Cheats::ReloadScene();
}

void DebugOptions::SetRvCooldownReset(bool value) {
  rvCooldownReset = RemoteVars::rvCooldownReset = value;
  Cheats::ReloadScene();
}

void DebugOptions::Stardard() {
  // This is the value difficulty starts with, so the action undoes Harder25.
  difficulty = RemoteVars::balanceType = "standard";
  Cheats::ReloadScene();
}

void DebugOptions::Harder25() {
  difficulty = RemoteVars::balanceType = "harder_25";
  Cheats::ReloadScene();
}

// ---- Control and Debug ---------------------------------------------------------------------------

void DebugOptions::ToggleAimLine() {
  // Cheats keeps the toggle's own result, so its flag follows the line; without a line in the
  // scene it stays as it was.
  if (AimLine* line = SceneObject<AimLine>()) Cheats::aimLine = line->ToggleAimLine();
}

void DebugOptions::JoystickModeApply() {
  JoystickControl* control = SceneObject<JoystickControl>();
  if (!control) return;
  // The mode is set both ways before EnableJoystick(true), which runs whatever the joystick field
  // holds.
  control->SetJoystickID(joystickMode);
  control->SetJoystick(joystickMode);
  control->EnableJoystick(true);
}

void DebugOptions::OpenMaxDebugger() {
  engine::Log::Info("Open Max Debugger: the advert mediation's debugger is not available in this build");
}

void DebugOptions::OpenCreativeDebugger() {
  engine::Log::Info("Open Creative Debugger: the advert mediation's creative debugger is not available in this build");
}

void DebugOptions::HideBanner() { AdvertRules::HideBanner(); }

// ---- Game ----------------------------------------------------------------------------------------

void DebugOptions::PauseGame() {
  if (!engine::World::CurrentOrNull()) return;
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
}

void DebugOptions::UnpauseGame() {
  if (!engine::World::CurrentOrNull()) return;
  if (GameManager* gm = GameManager::Instance()) gm->ReturnGame();
}

void DebugOptions::KillSnake() { Cheats::KillSnake(); }
void DebugOptions::KillPlayer() { Cheats::KillPlayer(); }
void DebugOptions::LevelUp() { Cheats::LevelUp(); }

void DebugOptions::ReseGemsChained() {
  // Resets the count in the loaded progress; no save or scene reload follows here, unlike in
  // Cheats::SetLevel.
  if (StoreData* store = ProgressService::GetProgress<StoreData>()) store->watchedChained = 0;
}

void DebugOptions::StageBenchmark() { Cheats::StageBenchmark(); }
void DebugOptions::BoosterBenchmark() { Cheats::BoosterBenchmark(); }

// ---- Quality, Currencies, Level, Progression, Sound ----------------------------------------------

void DebugOptions::SetSRPBatcher(bool value) {
  srpBatcher = value;
  engine::Log::Info("SRPBatcher: the renderer has no batching switch; the value is only kept");
}

void DebugOptions::SetLightweightShader(bool value) {
  lightweightShader = value;
  // Reaches the snake of the current scene; with none, the choice just stays in lightweightShader.
  if (SnakeController* snake = SceneObject<SnakeController>()) snake->ChangeShaderVersion(value);
}

void DebugOptions::RandomizeSegmentsType() {
  if (SnakeController* snake = SceneObject<SnakeController>()) snake->RandomizeSegmentsType();
}

void DebugOptions::FullCurrencies() { Cheats::FullCurrencies(); }
void DebugOptions::NoCurrencies() { Cheats::NoCurrencies(); }
void DebugOptions::SetLevelApply() { Cheats::SetLevel(level); }
// Flips the remote value without a reload, so it counts from the next time HasBats is read. A
// second press restores it.
void DebugOptions::LevelsWithBats() { RemoteVars::HasBats = !RemoteVars::HasBats; }
void DebugOptions::ResetSave() { Cheats::ResetSave(); }
void DebugOptions::SetUpgradeApply() { Cheats::SetUpgradeLevel(upgrade); }
// Flips the music flag, so pressing it again turns music back on; DisableSFX does the same for
// effects.
void DebugOptions::DisableMusic() { Cheats::DisableMusic(); }
void DebugOptions::DisableSFX() { Cheats::DisableSFX(); }

// ---- Joystick ------------------------------------------------------------------------------------

void DebugOptions::AimFingerPosition() {
  // Swaps the two aim components: the finger one goes on and the joystick off, and AimJoystick
  // does the reverse. Either may have been disabled by the other action, so both lookups pass
  // true.
  AimJoystickEnable = false;
  JoystickControl* control = SceneObject<JoystickControl>(true);
  // Comes before the component itself is disabled, while AimJoystick enables the component before
  // calling EnableJoystick(true). Keep these opposite orders, so that neither action makes the
  // call just after switching the component off.
  if (control) control->EnableJoystick(false);
  if (JoystickHazelnut* finger = SceneObject<JoystickHazelnut>(true)) finger->SetEnabled(true);
  if (control) control->SetEnabled(false);
}

void DebugOptions::AimJoystick() {
  AimJoystickEnable = true;
  JoystickControl* control = SceneObject<JoystickControl>(true);
  if (control) control->SetEnabled(true);
  if (JoystickHazelnut* finger = SceneObject<JoystickHazelnut>(true)) finger->SetEnabled(false);
  if (control) control->EnableJoystick(true);
}

void DebugOptions::SetEnableJoystickVisual(bool value) {
  joystick = value;
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->EnableJoystick(value);
}

void DebugOptions::SetDeadZone(float value) {
  // The field keeps the number as typed while the joystick gets its magnitude: -0.2 stays -0.2 in
  // deadzone and arrives as 0.2. SetMoveThreshold and SetHandleRange do the same.
  deadzone = value;
  ApplyToJoystick(&JoystickControl::SetDeadZone, std::abs(value));
}

void DebugOptions::SetMoveThreshold(float value) {
  moveThreshold = value;
  // Only the dynamic stick has one; a floating stick in use leaves it for the next enable.
  ApplyToJoystick(&JoystickControl::SetMoveThreshold, std::abs(value));
}

void DebugOptions::SetHandleRange(float value) {
  handleRange = value;
  ApplyToJoystick(&JoystickControl::SetHandleRange, std::abs(value));
}

void DebugOptions::SetBackgroundSize(float value) {
  backgroundSize = value;
  // This setter takes a vector, so it can't go through ApplyToJoystick, whose member pointer
  // expects a float; SetHandleSize is alike.
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->SetBackgroundSize(engine::Vector3(value));
}

void DebugOptions::SetHandleSize(float value) {
  handleSize = value;
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->SetHandleSize(engine::Vector3(value));
}

void DebugOptions::SetSlowDuration(float value) {
  slowDuration = value;
  // Passed on with its sign, as are the lerp settings below; std::abs is applied just to the dead
  // zone, threshold and handle range.
  ApplyToJoystick(&JoystickControl::SetSlowDuration, value);
}

void DebugOptions::SetLerpDurationToNormalSpeed(float value) {
  lerpDurationToNormalSpeed = value;
  ApplyToJoystick(&JoystickControl::SetLerpDurationToNormalSpeed, value);
}

void DebugOptions::SetLerpSpeedSlow(float value) {
  lerpSpeedSlow = value;
  ApplyToJoystick(&JoystickControl::SetLerpSpeedSlow, value);
}

void DebugOptions::SetLerpSpeed(float value) {
  lerpSpeed = value;
  ApplyToJoystick(&JoystickControl::SetLerpSpeedBase, value);
}

void DebugOptions::SetMinSpeedMultiplier(float value) {
  minSpeedMultiplier = value;
  // The speed multipliers and angles are public fields of the joystick, so they are written
  // directly and no setter of JoystickControl runs.
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->minSpeedMultiplier = value;
}

void DebugOptions::SetMaxSpeedMultiplier(float value) {
  maxSpeedMultiplier = value;
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->maxSpeedMultiplier = value;
}

void DebugOptions::SetMinAngle(float value) {
  minAngle = value;
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->minAngle = value;
}

void DebugOptions::SetMaxAngle(float value) {
  maxAngle = value;
  if (JoystickControl* control = SceneObject<JoystickControl>()) control->maxAngle = value;
}

// ---- UI Control ----------------------------------------------------------------------------------

void DebugOptions::SetAll(bool value) {
  // The three setters store and apply the value without telling the panel, so the loop notifies it
  // afterwards, once the new values are in place. SetAll(false) thus leaves numbers, joystick and
  // hud false before the first notification.
  all = value;
  SetNumbers(value);
  SetEnableJoystickVisual(value);
  SetHUD(value);
  for (const char* member : {"Numbers", "EnableJoystickVisual", "HUD"}) OnPropertyChanged(member);
}

void DebugOptions::SetHUD(bool value) {
  // Cheats::hud keeps the choice even when no display exists yet; one already in the scene is
  // switched at once. The log line appears only when a world runs without a display.
  hud = Cheats::hud = value;
  if (InRunDisplay* display = SceneObject<InRunDisplay>()) {
    display->EnableUI(value);
  } else if (engine::World::CurrentOrNull()) {
    engine::Log::Info("HUD: no in-run display in the scene; it starts ", value ? "shown" : "hidden");
  }
}

void DebugOptions::SetNumbers(bool value) {
  // With no snake in the scene only the two flags change.
  numbers = Cheats::numbers = value;
  if (SnakeController* snake = SceneObject<SnakeController>()) snake->EnableUI(value);
}

namespace {
// Once, right after the first scene has loaded, in every build.
[[maybe_unused]] const bool registered = engine::AppHooks::AddStartUp("debug-options", [](engine::World& world) {
  // The handler stays subscribed and is called on later loads too, so done limits it to the first
  // one. The flag lives inside the lambda, which is why that is mutable, and each run of the hook
  // gets its own.
  world.scenes().sceneLoaded.Add([&world, done = false](engine::Scene) mutable {
    if (done) return;
    // Set before the call, so a scene load raised inside OnStartup returns above and doesn't make
    // a second container.
    done = true;
    DebugOptions::OnStartup(world);
  });
});
}  // namespace

}  // namespace game
