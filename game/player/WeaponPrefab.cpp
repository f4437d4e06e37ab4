/*
 * Turns a weapon described in data into an engine template and makes weapons from it. Template
 * registers a recipe under the asset's name; when the recipe runs, it creates a root object, adds
 * the component of the chosen class and reads the authored fields onto it. Instantiate goes
 * through that template and then picks the weapon out of the root's components.
 */
#include "game/player/WeaponPrefab.hpp"

#include <typeindex>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(WeaponPrefab, engine::Asset);

engine::TemplateRef WeaponPrefab::Template(engine::World& world) {
  if (!registered_) {
    // The flag belongs to the asset, not to a world: the first world that asks receives the
    // recipe, and later calls only return the reference.
    registered_ = true;
    // The asset may be unloaded while the world's templates stay: the recipe holds it weakly.
    engine::Ref<WeaponPrefab> self(this);
    // Copied into the recipe so that it can still name the template in its log after the asset is
    // gone.
    const std::string templateName = name();
    world.Service<engine::TemplateRegistry>().Register(
        templateName, [self, templateName](engine::TemplateBuilder& b) -> engine::GameObject* {
          WeaponPrefab* prefab = self.Get();
          if (!prefab) {
            engine::Log::Error("Weapon template '", templateName, "': its asset was unloaded");
            return nullptr;
          }
          // Resolved when the recipe runs, not when it is registered, so a wrong class name shows
          // up at the first instantiation.
          const engine::ClassInfo* type = prefab->WeaponClass();
          if (!type || !type->addComponent) {
            engine::Log::Error("Weapon template '", templateName, "': weaponType \"",
                               prefab->weaponType.SelectedTypeName,
                               "\" is not a weapon class that can be made; name one of the registered weapons");
            return nullptr;
          }
          engine::GameObject* root = b.CreateRoot(templateName);
          engine::Component* component = type->addComponent(*root);
          // With no authored values the component keeps the defaults of its class.
          if (type->readFields && !prefab->weapon.values.empty()) {
            engine::Resources& resources = b.world().Service<engine::Resources>();
            engine::FieldReader fields("asset '" + templateName + "' (weapon)", &resources);
            fields.ReadObjectErased(prefab->weapon.values, type->readFields, type->fromObject(component));
          }
          return root;
        });
  }
  return engine::TemplateRef(name());
}

// Only a component whose real class equals the template's counts; one derived from it does not. An
// unresolved class matches nothing.
WeaponBehaviour* WeaponPrefab::Instantiate(engine::World& world, engine::Transform* parent) {
  const engine::ClassInfo* type = WeaponClass();
  engine::GameObject* root = world.Service<engine::TemplateRegistry>().Instantiate(Template(world), parent);
  if (!root) return nullptr;
  for (const auto& c : root->components())
    if (type && engine::ClassRegistry::Instance().Find(std::type_index(typeid(*c))) == type)
      return dynamic_cast<WeaponBehaviour*>(c.get());
  engine::Log::Error("Weapon template '", name(), "' made no ", weaponType.SelectedTypeName, " on its root");
  // Removes the root that was just made, so a failed call leaves no stray object under the parent.
  world.DestroyImmediate(root);
  return nullptr;
}

}  // namespace game
