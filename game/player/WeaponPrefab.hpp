#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// The fields of one component as written in data, read onto the component when it is made.
struct ComponentFieldsData {
  nlohmann::json values = nlohmann::json::object();
  bool ReadField(engine::FieldReader& reader, const nlohmann::json& value) {
    if (!value.is_object()) return reader.ReportType("an object of the weapon's fields", value), false;
    values = value;
    return true;
  }
  nlohmann::json WriteField() const { return values; }
};

// A weapon's template authored as data: the weapon's exact class and its tuning. It registers an
// engine template under its own name in the world that loaded it, so the weapon is instantiated
// like any other template (and a templates/<name>.json override file applies on top).
class WeaponPrefab : public engine::Asset {
 public:
  TypeSelector<WeaponBehaviour> weaponType;
  ComponentFieldsData weapon;
  COILFIRE_FIELDS(WeaponPrefab, weaponType, weapon)

  // The class the template's weapon has; null when the name does not resolve.
  const engine::ClassInfo* WeaponClass() const { return weaponType.SelectedType(); }
  // The template, registered on first use.
  engine::TemplateRef Template(engine::World& world);
  // A fresh weapon under `parent` with its creation and enable steps run; null (logged) when the
  // class cannot be made.
  WeaponBehaviour* Instantiate(engine::World& world, engine::Transform* parent);

 private:
  bool registered_ = false;
};

}  // namespace game
