/*
 * Answers whether a menu tutorial is finished by looking up its save record and asking the
 * tutorial asset that the record refers to.
 */
#include "game/screens/menu/TutorialGates.hpp"

#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"

namespace game {

namespace {

// An empty reference counts as done, whereas a missing save record makes the callers below return
// false, so their gate stays closed.
bool Done(const engine::AssetRef<Onboarding>& tutorial) { return !tutorial || tutorial->IsCompleted(); }

}  // namespace

bool TutorialGates::UpgradesDone() {
  const UpgradesData* d = ProgressService::GetProgress<UpgradesData>();
  return d && Done(d->upgradesOnboarding);
}

bool TutorialGates::GunsDone() {
  const GunsData* d = ProgressService::GetProgress<GunsData>();
  return d && Done(d->gunsOnboard);
}

bool TutorialGates::StoreDone() {
  const StoreData* d = ProgressService::GetProgress<StoreData>();
  return d && Done(d->storeOnboard);
}

}  // namespace game
