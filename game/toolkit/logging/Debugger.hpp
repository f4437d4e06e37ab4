#pragma once

#include <map>
#include <memory>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/toolkit/logging/IDebugLoggable.hpp"

namespace game {

// Marks a class as switchable in the debug logger: its switch is the integer preference under its
// simple name (1 is on). The marker belongs to the class itself, not to its subclasses.
class DebuggableClassAttribute {
 public:
  explicit DebuggableClassAttribute(std::string simpleName);
  static const std::vector<std::string>& MarkedClasses();
};

#define COILFIRE_DEBUGGABLE_CLASS(Class) \
  static const ::game::DebuggableClassAttribute coilfireDebuggable_##Class { #Class }
#define COILFIRE_DEBUGGABLE_CLASS_NAMED(Tag, SimpleName) \
  static const ::game::DebuggableClassAttribute coilfireDebuggable_##Tag { SimpleName }

// What a debug line is about: nothing, a class name given as text, or an object whose runtime
// class picks the switch.
class DebugContext {
 public:
  DebugContext() = default;
  DebugContext(std::nullptr_t) {}
  DebugContext(const char* text) : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : "") {}
  DebugContext(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  DebugContext(std::string_view text) : kind_(Kind::Text), text_(text) {}
  template <class T>
  requires(!std::is_same_v<std::remove_cv_t<T>, char>) DebugContext(const T* object) {
    if (!object) return;
    kind_ = Kind::Object;
    if constexpr (std::is_polymorphic_v<T>) {
      type_ = &typeid(*object);
    } else {
      type_ = &typeid(T);
    }
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      object_ = object;
    } else if constexpr (std::is_polymorphic_v<T>) {
      object_ = dynamic_cast<const engine::Object*>(object);
    }
  }
  template <class T>
  DebugContext(const engine::Ref<T>& ref) : DebugContext(static_cast<const T*>(ref.Get())) {}

  // The switch key: "Debugger" for nothing, the text itself, or the object's simple class name.
  std::string Key() const;
  // How the context prints: the text, "name (Class)" for an object, empty for nothing.
  std::string Text() const;

 private:
  enum class Kind { Null, Text, Object } kind_ = Kind::Null;
  std::string text_;
  const std::type_info* type_ = nullptr;
  const engine::Object* object_ = nullptr;
};

// The per-class switchable debug logger. Silent unless both the editor switch and the
// development-build flag are on; then a line is written when its context's class is switched on.
class Debugger {
 public:
  // The editor switch: nothing in the application turns it on.
  static inline bool GlobalDebugEnabledInEditor = false;

  template <class M>
  static void Log(const M& message, const DebugContext& context = {},
                  std::source_location location = std::source_location::current()) {
    if (!Gate()) return;
    Write(Level::Info, ToText(message), context, location);
  }
  template <class M>
  static void LogWarning(const M& message, const DebugContext& context = {},
                         std::source_location location = std::source_location::current()) {
    if (!Gate()) return;
    Write(Level::Warning, ToText(message), context, location);
  }
  template <class M>
  static void LogError(const M& message, const DebugContext& context = {},
                       std::source_location location = std::source_location::current()) {
    if (!Gate()) return;
    Write(Level::Error, ToText(message), context, location);
  }

  // Whether any line can be written at all; callers check it before building costly texts.
  static bool IsActive() { return Gate(); }

  // Sets a class's switch and stores it (1 or 0) in the preference store.
  static void Enable(const std::string& className, bool enable);
  static void SetLogger(std::shared_ptr<IDebugLoggable> logger);
  static std::map<std::string, bool> GetRegisteredClasses();
  // Rebuilds the switches from the marked classes and their stored preferences.
  static void RegisterDebuggableClasses();

  // The development-build flag is read at start-up; tests of release behaviour turn it off.
  static void SetDevelopmentBuild(bool enabled);
  // The class that declares the calling method, from a source location (for a free function, the
  // innermost namespace; "" at global scope).
  static std::string CallerClass(const std::source_location& location);

 private:
  enum class Level { Info, Warning, Error };
  struct State;
  static State& state();
  static void RegisterInto(State& s);
  static bool Gate();
  static void Write(Level level, const std::string& message, const DebugContext& context,
                    const std::source_location& location);
  template <class M>
  static std::string ToText(const M& message) {
    std::ostringstream out;
    out << message;
    return out.str();
  }
};

// Extension forms on any engine object: the object is the context. The caller recorded is this
// class itself, as for any call made through it.
struct DebuggerExtensions {
  template <class M>
  static void Log(const engine::Object* instance, const M& message) {
    Debugger::Log(message, DebugContext(instance));
  }
  template <class M>
  static void LogWarning(const engine::Object* instance, const M& message) {
    Debugger::LogWarning(message, DebugContext(instance));
  }
  template <class M>
  static void LogError(const engine::Object* instance, const M& message) {
    Debugger::LogError(message, DebugContext(instance));
  }
};

}  // namespace game
