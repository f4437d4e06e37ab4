#pragma once

#include "engine/core/Log.hpp"
#include "game/data/save/ProgressConfig.hpp"

namespace game {

// The save facade every other part of the game goes through. Without a ProgressConfig in the
// asset hub every operation is reported and does nothing (GetProgress answers nothing).
class ProgressService {
 public:
  template <class T>
  static T* GetProgress() {
    ProgressConfig* c = config();
    return c ? c->GetProgress<T>() : nullptr;
  }
  static bool SaveAllProgress();
  static void LoadAllProgress();
  // Loads the records not loaded yet in this run (a scene started without the boot scene).
  static void LoadUnloadedProgress();
  static void ClearAllProgress();

  template <class T>
  static bool SaveProgress(T& record) {
    ProgressConfig* c = config();
    return c && c->SaveProgress(record);
  }
  template <class T>
  static void LoadProgress(T& record) {
    if (ProgressConfig* c = config()) c->LoadProgress(record);
  }
  template <class T>
  static void ClearProgress(T& record) {
    if (ProgressConfig* c = config()) c->ClearProgress(record);
  }

  // The config, found in the asset hub on first use and kept while it lives.
  static ProgressConfig* config();
};

}  // namespace game
