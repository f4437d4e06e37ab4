#pragma once

#include <functional>
#include <stdexcept>

namespace Brightforge::Helpers {

// A property described by its accessors; either may be missing.
template <class TTarget, class TProperty>
struct PropertyInfo {
  std::function<TProperty(const TTarget&)> getter;
  std::function<void(TTarget&, TProperty)> setter;
};

// Callable accessors made from member descriptions, for callers that keep them.
struct ReflectionHelper {
  template <class TTarget, class TField, class TOwner, class TValue>
  static std::function<TField(const TTarget&)> CompileAccessor(TValue TOwner::*field) {
    return [field](const TTarget& obj) { return static_cast<TField>(static_cast<const TOwner&>(obj).*field); };
  }
  // A static field ignores the argument.
  template <class TTarget, class TField, class TValue>
  static std::function<TField(const TTarget&)> CompileAccessor(TValue* staticField) {
    return [staticField](const TTarget&) { return static_cast<TField>(*staticField); };
  }

  template <class TTarget, class TProperty>
  static std::function<TProperty(const TTarget&)> CompileGetter(const PropertyInfo<TTarget, TProperty>& property) {
    if (!property.getter) throw std::invalid_argument("Property does not have a getter");
    return property.getter;
  }
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(const PropertyInfo<TTarget, TProperty>& property) {
    if (!property.setter) throw std::invalid_argument("Property does not have a setter");
    return property.setter;
  }
};

}  // namespace Brightforge::Helpers
