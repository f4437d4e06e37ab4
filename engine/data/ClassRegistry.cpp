/*
 * Keeps one record per registered class, finds it by name, type or pointer type, and creates
 * instances or adds components by class name. Static registrars fill the tables through Add, in no
 * fixed order between source files, so Add leaves base pointers open and queues problems instead
 * of logging them. Lookups first run Link, which fills in the base pointers and logs the queue.
 * Derivation checks and upcasts then walk those pointers, so they need records that came from a
 * lookup.
 */
#include "engine/data/ClassRegistry.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.hpp"

namespace engine {

// "Brightforge.Helpers.X" gives "X"; a name with neither separator comes back whole. The view
// points into this record's name and must not outlive it.
std::string_view ClassInfo::ShortName() const {
  const std::size_t cut = name.find_last_of(".+");
  return cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
}

// Compares addresses, not names, so `other` must be the registry's own record; a copy of a
// ClassInfo would never match.
bool ClassInfo::DerivesFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

ClassRegistry& ClassRegistry::Instance() {
  // Built on the first call, so registrars can use it whichever source file is initialised first.
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(ClassInfo info) {
  // Runs during static initialisation, before logging is safe: problems wait for the first lookup.
  if (byName_.count(info.name)) {
    problems_.push_back("Class name '" + info.name + "' is registered twice; the second registration is ignored");
    dirty_ = true;
    return;
  }
  if (byType_.count(info.type)) {
    problems_.push_back("Class '" + info.name + "' is already registered as '" + byType_[info.type]->name +
                        "'; the second name is ignored");
    dirty_ = true;
    return;
  }
  // The maps and the base pointers of other records hold this address, so each record has its own
  // heap block that stays put while classes_ grows.
  auto owned = std::make_unique<ClassInfo>(std::move(info));
  ClassInfo* raw = owned.get();
  classes_.push_back(std::move(owned));
  byName_.emplace(raw->name, raw);
  byType_.emplace(raw->type, raw);
  byPointerType_.emplace(raw->pointerType, raw);
  dirty_ = true;
}

// A class whose base is missing keeps a null base, which ends its chain there. The next Add sets
// dirty_ again, so the class is then retried and, if still unlinked, reported once more.
void ClassRegistry::Link() const {
  if (!dirty_) return;
  dirty_ = false;
  for (const auto& c : classes_) {
    if (c->IsRoot() || c->base) continue;
    auto it = byType_.find(c->baseType);
    if (it == byType_.end()) {
      problems_.push_back("Class '" + c->name + "' names a base that is not registered (" + c->baseType.name() +
                          "); register it with COILFIRE_REGISTER_BASE or COILFIRE_REGISTER_CLASS");
      continue;
    }
    c->base = it->second;
  }
  for (const std::string& p : problems_) Log::Error("ClassRegistry: ", p);
  problems_.clear();
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  Link();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
  Link();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::FindByPointerType(std::type_index pointerType) const {
  Link();
  auto it = byPointerType_.find(pointerType);
  return it == byPointerType_.end() ? nullptr : it->second;
}

bool ClassRegistry::DerivesFrom(std::string_view name, std::string_view baseName) const {
  const ClassInfo* c = Find(name);
  const ClassInfo* b = Find(baseName);
  return c && b && c->DerivesFrom(*b);
}

bool ClassRegistry::IsSubclassOf(std::string_view name, std::string_view baseName) const {
  const ClassInfo* c = Find(name);
  const ClassInfo* b = Find(baseName);
  return c && b && c != b && c->DerivesFrom(*b);
}

std::vector<const ClassInfo*> ClassRegistry::SubclassesOf(std::string_view baseName) const {
  std::vector<const ClassInfo*> out;
  const ClassInfo* b = Find(baseName);
  if (!b) return out;
  for (const auto& c : classes_)
    if (c.get() != b && c->DerivesFrom(*b)) out.push_back(c.get());
  // Classes such as A.X and B.X share a short name; the unique full name then decides, so the
  // result does not depend on registration order.
  std::sort(out.begin(), out.end(), [](const ClassInfo* x, const ClassInfo* y) {
    const auto xs = x->ShortName(), ys = y->ShortName();
    return xs != ys ? xs < ys : x->name < y->name;
  });
  return out;
}

const ClassInfo* ClassRegistry::BaseInfo(std::type_index base) const {
  const ClassInfo* info = Find(base);
  if (!info) Log::Error("ClassRegistry: the base class ", base.name(), " is not registered");
  return info;
}

// The base's own name passes too, because DerivesFrom counts a class as deriving from itself.
const ClassInfo* ClassRegistry::Resolve(std::string_view name, const ClassInfo& base) const {
  const ClassInfo* info = Find(name);
  if (!info) {
    Log::Error("Type ", name, " not found");
    return nullptr;
  }
  if (!info->DerivesFrom(base)) {
    Log::Error("Type ", name, " is not a subclass of ", base.name);
    return nullptr;
  }
  return info;
}

void* ClassRegistry::CreateRaw(const ClassInfo& info) const {
  if (!info.create) {
    Log::Error("Type ", info.name, " is abstract and cannot be created");
    return nullptr;
  }
  return info.create();
}

// Climbs one base at a time because each toBase does a typed cast, which may shift the address
// under multiple inheritance; casting the void* straight to the base would lose that shift. The
// assert is gone in NDEBUG builds, so callers must make sure of the derivation first.
void* ClassRegistry::Upcast(const ClassInfo& from, void* object, const ClassInfo& to) {
  const ClassInfo* c = &from;
  while (c != &to) {
    assert(c->base && "Upcast: 'to' is not a base of 'from'");
    object = c->toBase(object);
    c = c->base;
  }
  return object;
}

Component* ClassRegistry::AddComponent(GameObject& object, std::string_view name) const {
  const ClassInfo* base = BaseInfo(typeid(Component));
  if (!base) return nullptr;
  const ClassInfo* info = Resolve(name, *base);
  if (!info) return nullptr;
  // Resolve has shown that this is a Component, so a null here means it was registered without a
  // factory.
  if (!info->addComponent) {
    Log::Error("Type ", name, " is abstract and cannot be added to '", object.name(), "'");
    return nullptr;
  }
  return info->addComponent(object);
}

Component* AddComponentByName(GameObject& object, std::string_view name) {
  return ClassRegistry::Instance().AddComponent(object, name);
}

namespace detail {
// "::Brightforge::Helpers::X" becomes "Brightforge.Helpers.X". Spaces are dropped, so the spelling
// in the macro does not change the name, while a single colon is kept.
std::string RegisteredName(std::string_view spelled) {
  std::string out;
  out.reserve(spelled.size());
  if (spelled.starts_with("::")) spelled.remove_prefix(2);
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    if (spelled[i] == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':') {
      out += '.';
      ++i;
    } else if (spelled[i] != ' ') {
      out += spelled[i];
    }
  }
  return out;
}
}  // namespace detail

// The engine's own roots, so game families can hang below them.
COILFIRE_REGISTER_ABSTRACT_BASE(Object);
// These can stand in any order, since Link joins Behaviour to Component and Component to Object
// later.
COILFIRE_REGISTER_ABSTRACT(Component, Object);
COILFIRE_REGISTER_ABSTRACT(Behaviour, Component);

}  // namespace engine
