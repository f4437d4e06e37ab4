/*
 * Decides whether a debug message is written, and formats it. The public log calls pass a global
 * gate, then Write looks up the context's key in a map of switches and sends the message, with the
 * calling class and line number, to the current logger. The map is built on first use from the
 * classes marked so far and their stored preferences. A class marked later has no switch until the
 * map is rebuilt or Enable names it.
 */
#include "game/toolkit/logging/Debugger.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/toolkit/events/Callback.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace game {

namespace {
// A function-local static is constructed on the first call, so markers in other source files can
// add themselves during static initialisation in whatever order they run.
std::vector<std::string>& Marked() {
  static std::vector<std::string> marked;
  return marked;
}

std::string StripTemplateArgs(std::string_view name) {
  const std::size_t open = name.find('<');
  return std::string(open == std::string_view::npos ? name : name.substr(0, open));
}

// Splits a qualified name at "::" outside brackets.
std::vector<std::string> SplitQualified(std::string_view name) {
  std::vector<std::string> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
    if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
    // "game::Box<a::B>::Get" gives "game", "Box<a::B>" and "Get", since the inner "::" is at depth
    // 1.
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.emplace_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.emplace_back(name.substr(start));
  return parts;
}
}  // namespace

DebuggableClassAttribute::DebuggableClassAttribute(std::string simpleName) {
  Marked().push_back(std::move(simpleName));
}

const std::vector<std::string>& DebuggableClassAttribute::MarkedClasses() { return Marked(); }

std::string DebugContext::Key() const {
  switch (kind_) {
    case Kind::Null:
      return "Debugger";  // the first static class up the stack is the logger itself
    case Kind::Text:
      return text_;
    case Kind::Object:
      // The simple name holds only the argument count, so GameEventPayloadSO<int> and
      // GameEventPayloadSO<float> share the switch "GameEventPayloadSO`1".
      return TypeName::Simple(*type_);
  }
  return "Debugger";
}

std::string DebugContext::Text() const {
  switch (kind_) {
    case Kind::Null:
      return "";
    case Kind::Text:
      return text_;
    case Kind::Object: {
      const std::string cls = TypeName::Short(*type_);
      if (object_ && engine::Object::IsAlive(object_->Id())) return detail::DescribeObject(object_, cls);
      return cls;
    }
  }
  return "";
}

struct Debugger::State {
  bool isDevelopmentBuildEnabled = false;
  std::map<std::string, bool> classDebugStatus;
  std::shared_ptr<IDebugLoggable> debugLogger = std::make_shared<ConsoleDebugLogger>();
};

Debugger::State& Debugger::state() {
  // The state is never deleted, so destructors of other static objects can still log at exit.
  static State* s = [] {
    auto* made = new State();
#ifdef COILFIRE_DEVELOPMENT_BUILD
    made->isDevelopmentBuildEnabled = true;
#endif
    // The new state is passed in because calling state() here would re-enter the initialisation of
    // s, which is undefined behaviour.
    RegisterInto(*made);
    return made;
  }();
  return *s;
}

// The editor switch is tested first, so while it is off a log call returns without building the
// state.
bool Debugger::Gate() { return GlobalDebugEnabledInEditor && state().isDevelopmentBuildEnabled; }

void Debugger::SetDevelopmentBuild(bool enabled) { state().isDevelopmentBuildEnabled = enabled; }

void Debugger::RegisterDebuggableClasses() { RegisterInto(state()); }

void Debugger::RegisterInto(State& s) {
  auto& map = s.classDebugStatus;
  // Clearing also drops switches that Enable added for unmarked names; only marked classes come
  // back.
  map.clear();
  for (const std::string& key : Marked())
    if (!map.contains(key)) map[key] = engine::PlayerPrefs::GetInt(key, 0) == 1;
  // The stored switches.
  std::vector<std::string> keys;
  for (const auto& [key, on] : map) keys.push_back(key);
  for (const std::string& key : keys)
    if (engine::PlayerPrefs::HasKey(key)) map[key] = engine::PlayerPrefs::GetInt(key) == 1;
}

// An unmarked name works too, because the assignment creates its entry.
void Debugger::Enable(const std::string& className, bool enable) {
  state().classDebugStatus[className] = enable;
  engine::PlayerPrefs::SetInt(className, enable ? 1 : 0);
  engine::PlayerPrefs::Save();
}

// A null logger is accepted and makes Write drop its messages.
void Debugger::SetLogger(std::shared_ptr<IDebugLoggable> logger) { state().debugLogger = std::move(logger); }

std::map<std::string, bool> Debugger::GetRegisteredClasses() { return state().classDebugStatus; }

std::string Debugger::CallerClass(const std::source_location& location) {
  std::string_view fn = location.function_name();
  // GCC appends the template arguments as " [with T = int]"; they are cut so that their spaces and
  // "::" are not taken for part of the name.
  if (const std::size_t with = fn.find(" [with "); with != std::string_view::npos) fn = fn.substr(0, with);
  // The name ends where its parameter list opens: the first "(" outside template brackets.
  int depth = 0;
  std::size_t open = fn.size();
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < fn.size(); ++i) {
    const char c = fn[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Each space outside template brackets moves the start past a return type or specifier. "void
    // game::Player::Jump(int)" leaves "game::Player::Jump", whose second-last part is "Player".
    if (depth == 0 && c == ' ') nameStart = i + 1;
    if (depth == 0 && c == '(') {
      open = i;
      break;
    }
  }
  const std::vector<std::string> parts = SplitQualified(fn.substr(nameStart, open - nameStart));
  if (parts.size() >= 2) return StripTemplateArgs(parts[parts.size() - 2]);
  return "";
}

void Debugger::Write(Level level, const std::string& message, const DebugContext& context,
                     const std::source_location& location) {
  State& s = state();
  const std::string key = context.Key();
  if (level == Level::Info) engine::Log::Info("IDD '", context.Text(), "'");
  const auto it = s.classDebugStatus.find(key);
  // A key missing from the map counts as off, so a class neither marked nor enabled gets no
  // message through.
  if (it == s.classDebugStatus.end() || !it->second || !s.debugLogger) return;
  const std::string line = message + "\n<color=grey> at " + CallerClass(location) + " : line " +
                           std::to_string(location.line()) + "</color>";
  switch (level) {
    case Level::Info:
      s.debugLogger->Log(line);
      break;
    case Level::Warning:
      s.debugLogger->LogWarning(line);
      break;
    case Level::Error:
      s.debugLogger->LogError(line);
      break;
  }
}

}  // namespace game
