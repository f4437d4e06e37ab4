#pragma once

// Templates: named recipes that build a fresh object tree, the code form of a prefab.
//
//   COILFIRE_REGISTER_TEMPLATE("Bullet", [](engine::TemplateBuilder& b) {
//     engine::GameObject* root = b.CreateRoot("Bullet");
//     auto* mover = root->AddComponent<Mover>();
//     mover->trail = b.CreateChild(*root, "Trail")->AddComponent<Trail>();  // points inside this copy
//     return root;
//   });
//   engine::Instantiate(engine::TemplateRef("Bullet"), position, rotation, parent);
//
// The root made by CreateRoot stays inactive while the recipe runs and the overrides are applied,
// so Awake and OnEnable of the components see their final field values.
//
// A template may have an override file in the resources folder, templates/<name>.json:
//   {"overrides": {"<child path, or '.' for the root>": {"<component class>": {<fields>}}}}
// applied after the recipe through the components' COILFIRE_FIELDS (the class must be
// registered).

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/Macros.hpp"
#include "engine/data/TemplateRef.hpp"

namespace engine {

class World;
class TemplateRegistry;

// What a recipe builds with.
class TemplateBuilder {
 public:
  World& world() const { return *world_; }
  const std::string& templateName() const { return name_; }

  // The tree's root (once per recipe); inactive until the template is fully set up.
  GameObject* CreateRoot(std::string objectName);
  GameObject* CreateChild(GameObject& parent, std::string objectName);
  // Another template's tree as a child, at that template's own local placement.
  GameObject* Instantiate(const TemplateRef& other, GameObject& parent);
  // The root's own active flag once instantiated (true unless the template is kept inactive).
  void SetRootActive(bool active) { rootActive_ = active; }

 private:
  friend class TemplateRegistry;
  TemplateBuilder(World& world, TemplateRegistry& registry, std::string name)
      : world_(&world), registry_(&registry), name_(std::move(name)) {}

  World* world_;
  TemplateRegistry* registry_;
  std::string name_;
  Ref<GameObject> root_;
  bool rootActive_ = true;
};

// The templates of one World: recipes registered in code (statically for every world, or on this
// one) and their override files.
class TemplateRegistry {
 public:
  using Recipe = std::function<GameObject*(TemplateBuilder&)>;

  explicit TemplateRegistry(World& world);

  // For every world (static registration); a later recipe of the same name replaces it.
  static void RegisterGlobal(std::string name, Recipe recipe);
  // For this world only; shadows a global recipe of the same name.
  void Register(std::string name, Recipe recipe);
  bool Unregister(std::string_view name);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  // A fresh tree placed at the world position and rotation, under `parent` when given; null
  // (logged) for an unknown template or a recipe that fails.
  GameObject* Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // A fresh tree at the recipe's own local placement under `parent` (or at the top).
  GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr);

  // Forgets the override files read so far (they are read again on next use).
  void ReloadOverrides() { overrides_.clear(); }

 private:
  friend class TemplateBuilder;
  const Recipe* FindRecipe(std::string_view name) const;
  GameObject* Build(const TemplateRef& ref, Transform* parent, const Vector3* position, const Quaternion* rotation);
  const nlohmann::json* Overrides(const std::string& name);
  void ApplyOverrides(const std::string& name, GameObject& root);

  World* world_;
  std::map<std::string, Recipe, std::less<>> recipes_;
  std::map<std::string, std::optional<nlohmann::json>, std::less<>> overrides_;
  std::filesystem::path overridesRoot_;
  int depth_ = 0;
};

// The same on World::Current().
GameObject* Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr);

namespace detail {
struct TemplateRegistrar {
  TemplateRegistrar(std::string name, TemplateRegistry::Recipe recipe) {
    TemplateRegistry::RegisterGlobal(std::move(name), std::move(recipe));
  }
};
}  // namespace detail

}  // namespace engine

// At namespace scope in a .cpp file.
#define COILFIRE_REGISTER_TEMPLATE(name, ...)                                                                \
  [[maybe_unused]] static const ::engine::detail::TemplateRegistrar COILFIRE_UNIQUE(coilfireTemplate_)(name, \
                                                                                                       __VA_ARGS__)
