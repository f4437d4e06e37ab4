/*
 * Holds the process-wide store in a slot that is not left null: Replace puts a fresh in-memory
 * store in place of a null one before swapping.
 */
#include "engine/platform/PlayerPrefs.hpp"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Slot() {
  static std::unique_ptr<PreferenceStore> slot = std::make_unique<PreferenceStore>();
  return slot;
}

}  // namespace

PreferenceStore& PlayerPrefs::Current() { return *Slot(); }

std::unique_ptr<PreferenceStore> PlayerPrefs::Replace(std::unique_ptr<PreferenceStore> store) {
  if (!store) store = std::make_unique<PreferenceStore>();
  std::swap(Slot(), store);
  return store;
}

}  // namespace engine
