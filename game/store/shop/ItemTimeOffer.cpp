/*
 * Keeps a shop section alive until an end time held in the preferences. Start stores a new end on
 * the first showing, or removes a section whose end has passed; Update shows the time left and
 * removes the section when it runs out. The end is read back each frame and never cached, so
 * ResetOffer and EndOffer work just by writing it. Sections with the same `key` share one end.
 */
#include "game/store/shop/ItemTimeOffer.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/store/shop/StoreTimes.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ItemTimeOffer, engine::Behaviour);

std::chrono::sys_seconds ItemTimeOffer::Fresh() const {
  // Hours become whole seconds: 24 gives 86400 and 0.5 gives 1800.
  return engine::Culture::Now() + std::chrono::seconds(static_cast<long long>(std::lround(offerHoursAmount * 3600.0)));
}

bool ItemTimeOffer::timeRegistered() const { return engine::PlayerPrefs::HasKey(key); }

std::chrono::sys_seconds ItemTimeOffer::SavedTimeLimit() const {
  if (!timeRegistered()) return engine::Culture::Now();
  // A text that cannot be parsed reads as now, which Update would take as run out; Start therefore
  // checks for it first.
  return StoreTimes::Parse(engine::PlayerPrefs::GetString(key)).value_or(engine::Culture::Now());
}

void ItemTimeOffer::SetSavedTimeLimit(std::chrono::sys_seconds end) {
  engine::PlayerPrefs::SetString(key, StoreTimes::Format(end));
  engine::PlayerPrefs::Save();
}

void ItemTimeOffer::ResetOffer() {
  engine::PlayerPrefs::DeleteKey(key);
  SetSavedTimeLimit(Fresh());
}

void ItemTimeOffer::EndOffer() { SetSavedTimeLimit(engine::Culture::Now()); }

void ItemTimeOffer::Start() {
  if (!timeRegistered()) {
    SetSavedTimeLimit(Fresh());
    return;
  }
  if (!StoreTimes::Parse(engine::PlayerPrefs::GetString(key))) {
    // A damaged end would end the offer unseen; it starts afresh instead.
    engine::Log::Warning("ItemTimeOffer: the preference \"", key, "\" holds no date; the offer starts again");
    SetSavedTimeLimit(Fresh());
    return;
  }
  // An end equal to now is not removed here; Update does that, since it also treats zero time left
  // as over.
  if (SavedTimeLimit() < engine::Culture::Now()) world().Destroy(&gameObject());
}

void ItemTimeOffer::Update() {
  if (!timeRegistered()) return;
  const auto left = StoreTimes::Until(SavedTimeLimit());
  if (engine::Text* t = txtTimeLeft.Get()) t->text = StoreTimes::OfferText(left);
  if (left.count() <= 0) world().Destroy(&gameObject());
}

}  // namespace game
