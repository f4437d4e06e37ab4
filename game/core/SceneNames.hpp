#pragma once

namespace game {

// The names of the game's scenes, for whatever changes scene; the scenes' builders are above
// everything else.
struct SceneNames {
  static constexpr const char* kSplash = "Splash";
  static constexpr const char* kEntry = "Entry";
  static constexpr const char* kMenu = "Menu";
  static constexpr const char* kGameplay = "Gameplay";
};

}  // namespace game
