#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

class ObjectID;

// Every scene-object identifier known, and at run time which component carries each one in the
// loaded scenes.
class IDRegistrySO : public SingletonSO<IDRegistrySO> {
 public:
  std::vector<std::string> entries;
  COILFIRE_FIELDS(IDRegistrySO, entries)

  // Nothing when none is registered or its object is gone.
  ObjectID* GetReferenceByID(const std::string& id) const;
  void AddEntry(const std::string& id);
  void RemoveEntry(const std::string& id);
  void UpdateRegistryFromScene();
  std::vector<std::string>& GetAllIDs() { return entries; }

 private:
  std::map<std::string, engine::Ref<ObjectID>> registry;
};

}  // namespace game
