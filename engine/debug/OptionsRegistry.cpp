/*
 * Keeps debug options and information rows in registration order, with a cached copy of each
 * option's value for the panel to draw. Read fills that copy when an option is added, after Set,
 * on NotifyChanged and on Refresh; a value that changes in any other way shows its old state until
 * then. Options are found by member name, which is unique across all containers.
 */
#include "engine/debug/OptionsRegistry.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.hpp"

namespace engine {

// Handles start at 1, and one is returned even if every option was dropped as a repeat.
int OptionsRegistry::AddOptionContainer(std::string name, std::vector<DebugOption> options) {
  const int handle = ++nextContainer_;
  for (DebugOption& option : options) {
    if (FindEntry(option.member)) {
      Log::Warning("debug options: ", name, " repeats the member ", option.member, "; the first one is kept");
      continue;
    }
    // Each entry has its own allocation, so pointers given out by Options, Find and Shown survive
    // growth of the vector and end only when their container is removed.
    auto entry = std::make_unique<Entry>();
    entry->container = handle;
    entry->option = std::move(option);
    Read(*entry);
    entries_.push_back(std::move(entry));
  }
  return handle;
}

void OptionsRegistry::RemoveOptionContainer(int handle) {
  std::erase_if(entries_, [handle](const std::unique_ptr<Entry>& e) { return e->container == handle; });
}

void OptionsRegistry::AddInfo(InfoRow row) { info_.push_back(std::move(row)); }

std::vector<const DebugOption*> OptionsRegistry::Options() const {
  std::vector<const DebugOption*> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(&e->option);
  return out;
}

namespace {
// Searching the output keeps the order of first use: categories A, B, A give A, B.
template <class Items, class CategoryOf>
std::vector<std::string> CategoriesOf(const Items& items, CategoryOf categoryOf) {
  std::vector<std::string> out;
  for (const auto& item : items)
    if (const std::string& c = categoryOf(item); std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}
}  // namespace

std::vector<std::string> OptionsRegistry::Categories() const {
  return CategoriesOf(entries_,
                      [](const std::unique_ptr<Entry>& e) -> const std::string& { return e->option.category; });
}

std::vector<std::string> OptionsRegistry::InfoCategories() const {
  return CategoriesOf(info_, [](const InfoRow& r) -> const std::string& { return r.category; });
}

const DebugOption* OptionsRegistry::Find(std::string_view member) const {
  const Entry* e = FindEntry(member);
  return e ? &e->option : nullptr;
}

OptionsRegistry::Entry* OptionsRegistry::FindEntry(std::string_view member) {
  for (auto& e : entries_)
    if (e->option.member == member) return e.get();
  return nullptr;
}

const OptionsRegistry::Entry* OptionsRegistry::FindEntry(std::string_view member) const {
  for (const auto& e : entries_)
    if (e->option.member == member) return e.get();
  return nullptr;
}

// Without a getter, shown keeps its initial value, a bool false.
void OptionsRegistry::Read(Entry& entry) {
  if (entry.option.kind != DebugOption::Kind::Action && entry.option.get) entry.shown = entry.option.get();
}

const OptionValue* OptionsRegistry::Shown(std::string_view member) const {
  const Entry* e = FindEntry(member);
  if (!e || e->option.kind == DebugOption::Kind::Action) return nullptr;
  return &e->shown;
}

bool OptionsRegistry::Set(std::string_view member, const OptionValue& value) {
  Entry* e = FindEntry(member);
  if (!e || e->option.kind == DebugOption::Kind::Action || !e->option.set) return false;
  // Types must match exactly, with no conversion: an int 1 is refused where a float is shown.
  if (value.index() != e->shown.index()) {
    Log::Warning("debug options: ", member, " takes a value of its own kind, not \"", ToText(value), "\"");
    return false;
  }
  // The setter may change the registry's members (a container removed, another added).
  const std::string name(member);
  e->option.set(value);
  // The old pointer may dangle after the setter, hence the lookup by the copied name. Reading back
  // shows what the setter really stored: if it clamps 150 to 100, the panel shows 100.
  if ((e = FindEntry(name))) Read(*e);
  return true;
}

bool OptionsRegistry::Invoke(std::string_view member) {
  const Entry* e = FindEntry(member);
  if (!e || e->option.kind != DebugOption::Kind::Action || !e->option.invoke) return false;
  const std::function<void()> invoke = e->option.invoke;  // the entry may go while it runs
  invoke();
  return true;
}

// The value is read before the event is raised, so listeners that call Shown see the new one. The
// event is raised for unknown members too.
void OptionsRegistry::NotifyChanged(std::string_view member) {
  if (Entry* e = FindEntry(member)) Read(*e);
  changed.Raise(std::string(member));
}

// Getters run while entries_ is being walked, so they must not add or remove containers.
void OptionsRegistry::Refresh() {
  for (auto& e : entries_) Read(*e);
}

std::string OptionsRegistry::ToText(const OptionValue& value) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      std::ostringstream out;
      // The classic locale keeps the decimal point a dot whatever the global locale is. Streaming
      // gives "0.1" where std::to_string would give "0.100000".
      out.imbue(std::locale::classic());
      out << f;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
