#pragma once

// Game classes that data and save records name by their full type name register here with that
// name and their base. Names from outside (files, saves) always go through the checked forms
// (Resolve<Base>, Create<Base>), which refuse a class that does not derive from the asked base.
//
//   COILFIRE_REGISTER_BASE(WeaponBehaviour);                   // a root of a family
//   COILFIRE_REGISTER_CLASS(PistolWeapon, WeaponBehaviour);    // name "PistolWeapon"
//   COILFIRE_REGISTER_CLASS(Brightforge::Helpers::X, Base);    // name "Brightforge.Helpers.X"
//   COILFIRE_REGISTER_CLASS_AS(X, Base, "Brightforge.X");      // an explicit name
//   COILFIRE_REGISTER_ABSTRACT(Y, Base);                        // listed, never created
//
// Use the macros at namespace scope in a .cpp file. Abstract classes and classes without a public
// default constructor are registered without a factory.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/data/Macros.hpp"

namespace engine {

class FieldReader;

// One registered class. The function pointers act on a pointer to exactly this class.
struct ClassInfo {
  std::string name;  // full name as data stores it
  std::type_index type = typeid(void);
  std::type_index pointerType = typeid(void*);  // typeid(T*): also known where T is only declared
  std::type_index baseType = typeid(void);      // typeid(void) for a root
  const ClassInfo* base = nullptr;              // set once the base is registered too
  bool isAbstract = false;

  void* (*create)() = nullptr;                                  // null when abstract
  void* (*toBase)(void*) = nullptr;                             // to the direct base
  void* (*fromObject)(Object*) = nullptr;                       // checked cast, for Object classes
  void (*readFields)(void*, FieldReader&) = nullptr;            // when the class declares fields
  void (*writeFields)(const void*, nlohmann::json&) = nullptr;  // same
  Component* (*addComponent)(GameObject&) = nullptr;            // creatable components

  bool IsRoot() const { return baseType == typeid(void); }
  bool IsCreatable() const { return create != nullptr; }
  // The name without namespace (text after the last '.' or '+').
  std::string_view ShortName() const;
  // This class or one of its bases, transitively.
  bool DerivesFrom(const ClassInfo& other) const;
};

class ClassRegistry {
 public:
  static ClassRegistry& Instance();

  // Adds a class; a second class under a taken name (or a type registered twice) is reported on
  // the first lookup and ignored.
  void Add(ClassInfo info);

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  template <class T>
  const ClassInfo* InfoOf() const {
    return Find(std::type_index(typeid(T)));
  }
  // The same for a class that may be only declared here (asset references in headers).
  const ClassInfo* FindByPointerType(std::type_index pointerType) const;
  template <class T>
  const ClassInfo* InfoOfDeclared() const {
    return FindByPointerType(std::type_index(typeid(T*)));
  }
  // The registered name of the object's dynamic class, or empty.
  template <class T>
  std::string NameOf(const T& object) const {
    const ClassInfo* info = Find(std::type_index(typeid(object)));
    return info ? info->name : std::string();
  }

  // Inclusive: a class derives from itself.
  bool DerivesFrom(std::string_view name, std::string_view baseName) const;
  // Strict: a class is not its own subclass.
  bool IsSubclassOf(std::string_view name, std::string_view baseName) const;

  // Every registered class deriving from the base, directly or not, abstract ones included, the
  // base itself excluded; ordered by short name, then full name.
  std::vector<const ClassInfo*> SubclassesOf(std::string_view baseName) const;
  template <class Base>
  std::vector<const ClassInfo*> SubclassesOf() const {
    const ClassInfo* base = InfoOf<Base>();
    return base ? SubclassesOf(base->name) : std::vector<const ClassInfo*>{};
  }

  // Checked resolve: logs and answers null for an unknown name or one not deriving from Base.
  const ClassInfo* Resolve(std::string_view name, const ClassInfo& base) const;
  template <class Base>
  const ClassInfo* Resolve(std::string_view name) const {
    const ClassInfo* base = BaseInfo(typeid(Base));
    return base ? Resolve(name, *base) : nullptr;
  }

  // Checked create: a fresh instance of the named class as its Base, or null (logged) when the
  // name does not resolve under Base or the class is abstract.
  template <class Base>
  std::unique_ptr<Base> Create(std::string_view name) const {
    static_assert(std::has_virtual_destructor_v<Base>, "Create<Base> needs a virtual destructor in Base");
    const ClassInfo* base = BaseInfo(typeid(Base));
    if (!base) return nullptr;
    const ClassInfo* info = Resolve(name, *base);
    if (!info) return nullptr;
    void* raw = CreateRaw(*info);
    if (!raw) return nullptr;
    return std::unique_ptr<Base>(static_cast<Base*>(Upcast(*info, raw, *base)));
  }

  // Creates an instance of exactly this class (null and logged when abstract). The pointer is to
  // the class itself; Upcast it before owning it through a base.
  void* CreateRaw(const ClassInfo& info) const;
  // Converts a pointer to `from` into a pointer to its base `to` (to must be from or a base).
  static void* Upcast(const ClassInfo& from, void* object, const ClassInfo& to);

  // Adds the named component (checked against Component) to the object; null when refused.
  Component* AddComponent(GameObject& object, std::string_view name) const;

  std::size_t size() const { return byName_.size(); }

 private:
  ClassRegistry() = default;
  const ClassInfo* BaseInfo(std::type_index base) const;
  void Link() const;

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::map<std::string, ClassInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
  std::unordered_map<std::type_index, ClassInfo*> byPointerType_;
  mutable std::vector<std::string> problems_;  // found while registering, logged on first use
  mutable bool dirty_ = false;
};

// Adds the named component class to the object (see ClassRegistry::AddComponent).
Component* AddComponentByName(GameObject& object, std::string_view name);

namespace detail {

std::string RegisteredName(std::string_view spelled);

template <class T>
concept DeclaresFields = requires(T& t, const T& c, FieldReader& r, nlohmann::json& j) {
  t.ReadFields(r);
  c.WriteFields(j);
};

template <class T, class Base>
ClassInfo MakeClassInfo(std::string name, bool forceAbstract) {
  ClassInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.pointerType = typeid(T*);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the registered base must be a base of the class");
    static_assert(!std::is_same_v<Base, T>, "a class cannot be its own base; use COILFIRE_REGISTER_BASE");
    info.baseType = typeid(Base);
    info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  constexpr bool creatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
  info.isAbstract = forceAbstract || !creatable;
  if constexpr (creatable) {
    if (!forceAbstract) info.create = []() -> void* { return new T(); };
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  if constexpr (DeclaresFields<T>) {
    info.readFields = [](void* p, FieldReader& r) { static_cast<T*>(p)->ReadFields(r); };
    info.writeFields = [](const void* p, nlohmann::json& j) { static_cast<const T*>(p)->WriteFields(j); };
  }
  if constexpr (std::is_base_of_v<Component, T> && creatable) {
    if (!forceAbstract) info.addComponent = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
  }
  return info;
}

struct ClassRegistrar {
  explicit ClassRegistrar(ClassInfo info) { ClassRegistry::Instance().Add(std::move(info)); }
};

}  // namespace detail
}  // namespace engine

#define COILFIRE_REGISTER_CLASS_AS(Type, Base, name)                                              \
  [[maybe_unused]] static const ::engine::detail::ClassRegistrar COILFIRE_UNIQUE(coilfireClass_)( \
      ::engine::detail::MakeClassInfo<Type, Base>(name, false))
#define COILFIRE_REGISTER_CLASS(Type, Base) \
  COILFIRE_REGISTER_CLASS_AS(Type, Base, ::engine::detail::RegisteredName(#Type))
#define COILFIRE_REGISTER_ABSTRACT(Type, Base)                                                    \
  [[maybe_unused]] static const ::engine::detail::ClassRegistrar COILFIRE_UNIQUE(coilfireClass_)( \
      ::engine::detail::MakeClassInfo<Type, Base>(::engine::detail::RegisteredName(#Type), true))
#define COILFIRE_REGISTER_BASE(Type)                                                              \
  [[maybe_unused]] static const ::engine::detail::ClassRegistrar COILFIRE_UNIQUE(coilfireClass_)( \
      ::engine::detail::MakeClassInfo<Type, void>(::engine::detail::RegisteredName(#Type), false))
#define COILFIRE_REGISTER_ABSTRACT_BASE(Type)                                                     \
  [[maybe_unused]] static const ::engine::detail::ClassRegistrar COILFIRE_UNIQUE(coilfireClass_)( \
      ::engine::detail::MakeClassInfo<Type, void>(::engine::detail::RegisteredName(#Type), true))
