/*
 * Builds object trees from named recipes and lays JSON overrides over them. Both Instantiate forms
 * and a builder's nested one end in Build, which finds the recipe, runs it with a TemplateBuilder,
 * applies the override file, places the tree and activates the root last. Recipes come from a
 * per-world map, searched before a process-wide one. Override files are found through the world's
 * Resources service and cached by template name until its root folder changes or the cache is
 * cleared.
 */
#include "engine/data/TemplateRegistry.hpp"

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/Resources.hpp"

namespace engine {
namespace {
// Recipes that instantiate each other without end would otherwise overflow the stack.
constexpr int kMaxNesting = 32;

// A function-local static is constructed on the first call, so registrars in other source files
// can use it during static initialization, whatever order they run in.
std::map<std::string, TemplateRegistry::Recipe, std::less<>>& GlobalRecipes() {
  static std::map<std::string, TemplateRegistry::Recipe, std::less<>> recipes;
  return recipes;
}
}  // namespace

GameObject* TemplateBuilder::CreateRoot(std::string objectName) {
  if (root_) {
    Log::Error("Template '", name_, "': CreateRoot called twice; a template has one root");
    return nullptr;
  }
  GameObject* root = world_->CreateGameObject(std::move(objectName));
  root->SetActive(false);
  root_.Reset(root);
  return root;
}

GameObject* TemplateBuilder::CreateChild(GameObject& parent, std::string objectName) {
  return world_->CreateGameObject(std::move(objectName), &parent.transform());
}

// The nested Build applies the inner template's own override file at once. The outer template's
// overrides come after its whole recipe, so they win where both set the same field.
GameObject* TemplateBuilder::Instantiate(const TemplateRef& other, GameObject& parent) {
  return registry_->Build(other, &parent.transform(), nullptr, nullptr);
}

TemplateRegistry::TemplateRegistry(World& world) : world_(&world) {}

void TemplateRegistry::RegisterGlobal(std::string name, Recipe recipe) {
  GlobalRecipes()[std::move(name)] = std::move(recipe);
}

void TemplateRegistry::Register(std::string name, Recipe recipe) {
  if (!recipe) {
    Log::Error("TemplateRegistry: template '", name, "' registered without a recipe");
    return;
  }
  recipes_[std::move(name)] = std::move(recipe);
}

// Only this world's recipe goes; a global one it shadowed is found again. A name that is only
// global gives false.
bool TemplateRegistry::Unregister(std::string_view name) {
  auto it = recipes_.find(name);
  if (it == recipes_.end()) return false;
  recipes_.erase(it);
  return true;
}

// The pointer leads into one of the maps, so it holds only until that recipe is replaced or
// removed. An empty global recipe counts as not found.
const TemplateRegistry::Recipe* TemplateRegistry::FindRecipe(std::string_view name) const {
  if (auto it = recipes_.find(name); it != recipes_.end()) return &it->second;
  const auto& global = GlobalRecipes();
  if (auto it = global.find(name); it != global.end() && it->second) return &it->second;
  return nullptr;
}

bool TemplateRegistry::Has(std::string_view name) const { return FindRecipe(name) != nullptr; }

// The map serves as a sorted set: a name registered both globally and here is listed once, and the
// result is in name order.
std::vector<std::string> TemplateRegistry::Names() const {
  std::map<std::string, bool> all;
  for (const auto& [n, r] : GlobalRecipes()) all[n] = true;
  for (const auto& [n, r] : recipes_) all[n] = true;
  std::vector<std::string> out;
  for (const auto& [n, b] : all) out.push_back(n);
  return out;
}

GameObject* TemplateRegistry::Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                                          Transform* parent) {
  return Build(ref, parent, &position, &rotation);
}

GameObject* TemplateRegistry::Instantiate(const TemplateRef& ref, Transform* parent) {
  return Build(ref, parent, nullptr, nullptr);
}

// A null position or rotation leaves that part of the recipe's placement as it is. Failures are
// logged and give null.
GameObject* TemplateRegistry::Build(const TemplateRef& ref, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
  if (ref.empty()) {
    Log::Error("Instantiate: the template reference is empty");
    return nullptr;
  }
  const Recipe* recipe = FindRecipe(ref.name());
  if (!recipe) {
    Log::Error("Instantiate: no template named '", ref.name(), "' is registered");
    return nullptr;
  }
  // depth_ counts the builds already running in this registry. The outermost starts at 0, so 32
  // can be nested in one another and the 33rd gets null.
  if (depth_ >= kMaxNesting) {
    Log::Error("Instantiate: templates nest deeper than ", kMaxNesting, " at '", ref.name(),
               "'; a template probably contains itself");
    return nullptr;
  }
  const Recipe keep = *recipe;  // the recipe may register templates while it runs
  TemplateBuilder builder(*world_, *this, ref.name());
  Ref<GameObject> root;
  ++depth_;
  // Catching here lets the depth count drop again after a std::exception and leaves root null, so
  // the failure path below handles a throw and a null result alike.
  try {
    root.Reset(keep(builder));
  } catch (const std::exception& e) {
    Log::Error("Instantiate: the recipe of template '", ref.name(), "' threw: ", e.what());
  }
  --depth_;
  if (!root) {
    // CreateRoot may have run before the recipe failed; the half-built tree would otherwise stay
    // in the world, inactive.
    if (GameObject* partial = builder.root_.Get()) world_->DestroyImmediate(partial);
    Log::Error("Instantiate: template '", ref.name(), "' made no object");
    return nullptr;
  }
  ApplyOverrides(ref.name(), *root);
  // The Ref is tested again because the tree may have been destroyed while its overrides were
  // applied.
  if (!root) return nullptr;
  Transform& t = root->transform();
  // Parenting comes before placement because position and rotation are world values. Set to
  // (5,0,0) first and then attached with its local placement kept, the root would end at (15,0,0)
  // under a plain parent at (10,0,0).
  if (parent && Object::IsAlive(parent->gameObject().Id())) t.SetParent(parent, false);
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);
  // Only a root made by this builder's CreateRoot is switched on. If the recipe returns some other
  // object, that object keeps its own active state.
  if (root.Get() == builder.root_.Get() && builder.rootActive_) root->SetActive(true);
  return root.Get();
}

// The result points into the cache, or is null when there is nothing to apply. A missing or
// malformed file is cached too, as an empty optional, so it is looked up and warned about once
// rather than at each instantiation.
const nlohmann::json* TemplateRegistry::Overrides(const std::string& name) {
  Resources& resources = world_->Service<Resources>();
  if (overridesRoot_ != resources.root()) {
    overrides_.clear();
    overridesRoot_ = resources.root();
  }
  auto it = overrides_.find(name);
  if (it == overrides_.end()) {
    std::optional<nlohmann::json> doc;
    const auto file = resources.root() / "templates" / (name + ".json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      try {
        nlohmann::json parsed = nlohmann::json::parse(in);
        // On a JSON value that is not an object, find gives end(), so it may run before the
        // is_object check.
        auto ov = parsed.find("overrides");
        if (!parsed.is_object() || ov == parsed.end() || !ov->is_object())
          Log::Warning(resources.DisplayPath(file),
                       ": expected {\"overrides\": {\"<child path or '.'>\": {\"<component class>\": {fields}}}}; "
                       "no overrides applied");
        else
          doc = std::move(*ov);
      } catch (const nlohmann::json::exception& e) {  // syntax, and numbers beyond any double
        Log::Warning(resources.DisplayPath(file), ": not valid JSON (", e.what(), "); no overrides applied");
      }
    }
    it = overrides_.emplace(name, std::move(doc)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// A bad path, class or entry is warned about and skipped while the rest still applies. JSON
// objects iterate in key order, so the order in the file does not matter.
void TemplateRegistry::ApplyOverrides(const std::string& name, GameObject& root) {
  const nlohmann::json* overrides = Overrides(name);
  if (!overrides) return;
  Resources& resources = world_->Service<Resources>();
  const std::string display = resources.DisplayPath(resources.root() / "templates" / (name + ".json"));
  const ClassRegistry& registry = ClassRegistry::Instance();
  const ClassInfo* componentInfo = registry.InfoOf<Component>();
  for (auto path = overrides->begin(); path != overrides->end(); ++path) {
    GameObject* target = &root;
    if (path.key() != ".") {
      Transform* t = root.transform().Find(path.key());
      target = t ? &t->gameObject() : nullptr;
    }
    if (!target) {
      Log::Warning(display, ": template '", name, "' has no object '", path.key(), "'; its overrides are skipped");
      continue;
    }
    if (!path->is_object()) {
      Log::Warning(display, ": '", path.key(), "': expected an object of component classes, got ",
                   FieldReader::Describe(*path));
      continue;
    }
    for (auto cls = path->begin(); cls != path->end(); ++cls) {
      const ClassInfo* info = registry.Find(cls.key());
      if (!info || !componentInfo || !info->DerivesFrom(*componentInfo) || !info->fromObject) {
        Log::Warning(display, ": '", path.key(), "': '", cls.key(), "' is not a registered component class");
        continue;
      }
      Component* component = nullptr;
      // The first component that is of the named class or derives from it is taken; a second match
      // on the same object keeps the recipe's values.
      for (const auto& c : target->components())
        if (info->fromObject(c.get())) {
          component = c.get();
          break;
        }
      if (!component) {
        Log::Warning(display, ": object '", path.key(), "' of template '", name, "' has no ", cls.key());
        continue;
      }
      // The component's own class reads its fields, including those of its bases.
      const ClassInfo* exact = registry.Find(std::type_index(typeid(*component)));
      // When the component's own type is unregistered or has no field reader, the class named in
      // the file reads instead. The fromObject used below must come from the same ClassInfo as
      // readFields, since it yields the pointer that reader expects.
      const ClassInfo* reader = exact && exact->readFields ? exact : info;
      if (!reader->readFields) {
        Log::Warning(display, ": ", cls.key(), " declares no fields; its overrides are skipped");
        continue;
      }
      FieldReader fields(display + " ('" + path.key() + "' " + cls.key() + ")", &resources);
      fields.ReadObjectErased(*cls, reader->readFields, reader->fromObject(component));
    }
  }
}

GameObject* Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return World::Current().Service<TemplateRegistry>().Instantiate(ref, position, rotation, parent);
}

GameObject* Instantiate(const TemplateRef& ref, Transform* parent) {
  return World::Current().Service<TemplateRegistry>().Instantiate(ref, parent);
}

}  // namespace engine
