#pragma once

namespace game {

// Whether the menu tutorials that gate a screen's extras (red dots, premium grants, the way to
// the store) are done. A record without a tutorial asset has nothing left to teach: done.
struct TutorialGates {
  static bool UpgradesDone();
  static bool GunsDone();
  static bool StoreDone();
};

}  // namespace game
