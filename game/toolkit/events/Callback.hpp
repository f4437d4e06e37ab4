#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace game {

namespace detail {
// One sequence for every callback type, so function callbacks never share an identity.
inline std::uint64_t NextCallbackId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
// "name (Class)" as objects print in logs; a component prints with its object's name.
std::string DescribeObject(const engine::Object* object, const std::string& className);
}  // namespace detail

// A callback with an identity: two callbacks are equal when they call the same method on the same
// target (or are copies of one function callback). A target that is an engine object is held
// weakly: once it is destroyed the callback counts as gone.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class C, class R>
  Callback(C* target, R (C::*method)(Args...), std::string_view methodName = {}) {
    BindMember(target, method, methodName);
  }
  template <class C, class R>
  Callback(C* target, R (C::*method)(Args...) const, std::string_view methodName = {}) {
    BindMember(target, method, methodName);
  }
  // A plain function: the function itself is its identity.
  template <class R>
  Callback(R (*function)(Args...), std::string_view name = {}) {
    if (!function) return;
    fn_ = [function](Args... args) { function(args...); };
    SetKey(typeid(function), &function, sizeof(function));
    methodName_ = std::string(Last(name));
  }
  // Any other function object: each one made this way is distinct (its copies are equal).
  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> &&
           !std::is_same_v<std::decay_t<F>, Callback> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
      Callback(F function, std::string_view name = {}) {
    fn_ = [f = std::move(function)](Args... args) mutable { f(args...); };
    const std::uint64_t id = detail::NextCallbackId();
    SetKey(typeid(Callback), &id, sizeof(id));
    methodName_ = name.empty() ? std::string("Invoke") : std::string(Last(name));
  }

  // A new, distinct callback that runs `function` on behalf of `inner`: it prints as inner's target
  // and method, and dies with inner's target.
  template <class... Inner>
  static Callback Adapting(const Callback<Inner...>& inner, std::function<void(Args...)> function) {
    Callback c(std::move(function), inner.methodName_);
    c.targetClass_ = inner.targetClass_;
    c.hasObjectTarget_ = inner.hasObjectTarget_;
    c.object_ = inner.object_;
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Whether the callback can still run: set, and its object target (if any) alive.
  bool IsLive() const { return fn_ && (!hasObjectTarget_ || object_); }

  bool operator==(const Callback& other) const {
    return static_cast<bool>(fn_) == static_cast<bool>(other.fn_) && target_ == other.target_ &&
           methodType_ == other.methodType_ && keySize_ == other.keySize_ &&
           std::memcmp(key_, other.key_, keySize_) == 0;
  }

  void operator()(Args... args) const {
    if (IsLive()) fn_(args...);
  }

  // How the target prints in logs: "name (Class)" for an object, the class for another target,
  // empty for none.
  std::string TargetText() const {
    if (hasObjectTarget_) {
      const engine::Object* o = object_.Get();
      return o ? detail::DescribeObject(o, targetClass_) : "null";
    }
    return targetClass_;
  }
  const std::string& MethodName() const { return methodName_; }
  const void* Target() const { return target_; }

 private:
  template <class...>
  friend class Callback;

  template <class C, class M>
  void BindMember(C* target, M method, std::string_view methodName) {
    if (!target || !method) return;
    fn_ = [target, method](Args... args) { (target->*method)(args...); };
    target_ = target;
    SetKey(typeid(M), &method, sizeof(M));
    methodName_ = std::string(Last(methodName));
    if constexpr (std::is_polymorphic_v<C>) {
      targetClass_ = TypeName::Short(typeid(*target));
    } else {
      targetClass_ = TypeName::Short(typeid(C));
    }
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      hasObjectTarget_ = true;
      object_.Reset(target);
    } else if constexpr (std::is_polymorphic_v<C>) {
      if (auto* o = dynamic_cast<engine::Object*>(target)) {
        hasObjectTarget_ = true;
        object_.Reset(o);
      }
    }
  }
  void SetKey(const std::type_info& type, const void* bytes, std::size_t size) {
    static_assert(sizeof(key_) >= 2 * sizeof(void*));
    methodType_ = std::type_index(type);
    keySize_ = size <= sizeof(key_) ? size : sizeof(key_);
    std::memcpy(key_, bytes, keySize_);
  }
  static std::string_view Last(std::string_view name) {
    const std::size_t at = name.rfind("::");
    return at == std::string_view::npos ? name : name.substr(at + 2);
  }

  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  std::type_index methodType_ = typeid(void);
  unsigned char key_[2 * sizeof(void*)] = {};
  std::size_t keySize_ = 0;
  std::string methodName_;
  std::string targetClass_;
  bool hasObjectTarget_ = false;
  engine::Ref<engine::Object> object_;
};

}  // namespace game

// A callback on an object's method that also knows the method's name for logs:
// COILFIRE_CALLBACK(this, XPSpawner::SpawnXP).
#define COILFIRE_CALLBACK(target, method) ::game::MakeCallback(target, &method, #method)

namespace game {
template <class C, class R, class... A>
Callback<A...> MakeCallback(C* target, R (C::*method)(A...), std::string_view name) {
  return Callback<A...>(target, method, name);
}
template <class C, class R, class... A>
Callback<A...> MakeCallback(C* target, R (C::*method)(A...) const, std::string_view name) {
  return Callback<A...>(target, method, name);
}
}  // namespace game
