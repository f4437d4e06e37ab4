/*
 * Connects identifiers stored in data with components in the scene. An ObjectID puts its id in
 * title form and hands it to the registry, which keeps a list of known ids and a map from id to
 * component. A new id triggers a scene scan that rebuilds the map, and ObjectReference looks its
 * target up there by exact string.
 */
#include "game/toolkit/ids/IDRegistrySO.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"
#include "game/toolkit/ids/ObjectID.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

// Gives ObjectReference a debug switch, which the log call in Resolve is looked up under.
COILFIRE_DEBUGGABLE_CLASS(ObjectReference);

ObjectID* IDRegistrySO::GetReferenceByID(const std::string& id) const {
  auto it = registry.find(id);
  return it == registry.end() ? nullptr : it->second.Get();
}

void IDRegistrySO::AddEntry(const std::string& id) {
  if (id.empty() || std::ranges::find(entries, id) != entries.end()) return;
  // The id is listed before the scan because the scan appends scene ids it does not find, and
  // could otherwise list this one twice.
  entries.push_back(id);
  UpdateRegistryFromScene();
}

void IDRegistrySO::RemoveEntry(const std::string& id) {
  if (id.empty()) return;
  std::erase(entries, id);
  registry.erase(id);
}

void IDRegistrySO::UpdateRegistryFromScene() {
  // Clearing first drops components that are gone. The entries list only grows here, so ids from
  // scenes that are not loaded stay known. If two components share an id, the later one in the
  // scan wins.
  registry.clear();
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return;
  for (ObjectID* o : w->FindObjectsOfType<ObjectID>(true)) {
    if (o->id.empty()) continue;
    registry[o->id].Reset(o);
    if (std::ranges::find(entries, o->id) == entries.end()) entries.push_back(o->id);
  }
}

IDRegistrySO* ObjectID::Registry() { return IDRegistrySO::Instance(); }

void ObjectID::Register() {
  if (Registry()) RegisterID();
}

void ObjectID::RegisterID() {
  IDRegistrySO* r = Registry();
  if (!r || id.empty()) return;
  id = StringUtils::FormatToTitleCase(id);
  r->AddEntry(id);
}

void ObjectID::UnregisterID(const std::string& previousId) {
  IDRegistrySO* r = Registry();
  if (!r || previousId.empty()) return;
  // Entries are stored in title form, so the old id needs the same formatting to match.
  r->RemoveEntry(StringUtils::FormatToTitleCase(previousId));
}

void ObjectID::OnValidate() {
  if (!Registry()) return;
  id = StringUtils::FormatToTitleCase(id);
  // Comparing after formatting means a mere change of spelling, such as "Play Button" to
  // "play_button", moves nothing. oldID is updated last because UnregisterID still needs the
  // previous value.
  if (oldID != id) {
    UnregisterID(oldID);
    RegisterID();
    oldID = id;
  }
}

engine::GameObject* ObjectReference::Resolve() const {
  if (objectID.empty() || objectID == "None") return nullptr;
  IDRegistrySO* r = IDRegistrySO::Instance();
  // The game:: qualifier is needed because this struct's ObjectID() method hides the class of the
  // same name.
  if (game::ObjectID* found = r ? r->GetReferenceByID(objectID) : nullptr) return &found->gameObject();
  Debugger::Log("Reference '" + objectID + "' not found!", DebugContext(this));
  return nullptr;
}

COILFIRE_REGISTER_CLASS(IDRegistrySO, engine::Asset);
COILFIRE_REGISTER_CLASS(ObjectID, engine::Behaviour);

}  // namespace game
