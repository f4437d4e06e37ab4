#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

// The settings panel: the audio and haptics switches, kept as plain preference strings under
// "AUDIO" and "HAPTICS"; the version; in a run, the way back to the menu. Opening it pauses a run
// and closing it resumes the run once the snake is in; in a run it is the pause screen.
class UISettings : public engine::Behaviour {
 public:
  static constexpr const char* AUDIO_KEY = "AUDIO";
  static constexpr const char* HAPTICS_KEY = "HAPTICS";

  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Text> txtVersion;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Text> txtAudio;
  engine::Ref<engine::Text> txtHaptics;
  // The gear that opens the panel; a run opens it from its pause button instead.
  engine::Ref<engine::GameObject> btnOpen;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtClose;
  bool hapticsOff = true;  // the switch as last read or set: true means on
  bool audioOff = true;
  std::string version;  // the game's version text, given by the scene

  void OpenPanel();
  void ClosePanel();
  void ForceCanvasUpdate();
  void GetAudio();
  void GetHaptics();
  void SetAudio(bool isAudio);
  void SetHaptics(bool isHaptics);
  void ReturnGame();
  void OnLevelStarted();
  void ExitToMenu();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // The panel and the gear button that opens it, on a canvas of its own.
  static UISettings* Build(engine::World& world, std::string version);

 private:
  static bool ReadSwitch(std::string_view key);
  void ShowSwitches();

  bool exited_ = false;
};

}  // namespace game
