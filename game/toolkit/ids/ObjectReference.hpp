#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// A field of a data asset naming a scene object by its identifier; resolved on demand.
struct ObjectReference {
  std::string objectID;
  COILFIRE_FIELDS(ObjectReference, objectID)

  const std::string& ObjectID() const { return objectID; }
  void SetObjectID(std::string value) { objectID = std::move(value); }

  // The named scene object; nothing (silently) for no name, nothing (logged) when not found.
  engine::GameObject* Resolve() const;
  engine::GameObject* GetReference() const { return Resolve(); }
};

}  // namespace game
