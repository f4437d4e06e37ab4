#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class World;

using OptionValue = std::variant<bool, int, float, std::string>;

// One member of an options container as the debug panel shows it: an editable value or a button.
struct DebugOption {
  enum class Kind { Bool, Int, Float, Text, Action };

  std::string category;
  std::string member;  // the member's own name: what a change names
  std::string label;   // shown instead of the member's name when not empty
  Kind kind = Kind::Action;
  std::function<OptionValue()> get;
  std::function<void(const OptionValue&)> set;
  std::function<void()> invoke;

  const std::string& DisplayName() const { return label.empty() ? member : label; }
};

// A read-only row of the panel's system-information page; its getter runs whenever it is shown.
struct InfoRow {
  std::string category;
  std::string name;
  std::function<std::string()> value;
  bool isPrivate = false;
};

// What the debug panel shows: options containers registered by the layers above, and information
// rows. The panel draws the values shown here; a container tells the registry which member
// changed so that its row reads the new value. A service of the World, so a fresh world starts
// with an empty panel.
class OptionsRegistry {
 public:
  explicit OptionsRegistry(World&) {}

  // Adds a container's members in order; answers the container's handle for removal.
  int AddOptionContainer(std::string name, std::vector<DebugOption> options);
  void RemoveOptionContainer(int handle);
  void AddInfo(InfoRow row);

  // The registered members in registration order; their categories in order of first use.
  std::vector<const DebugOption*> Options() const;
  std::vector<std::string> Categories() const;
  const DebugOption* Find(std::string_view member) const;
  const std::vector<InfoRow>& InfoRows() const { return info_; }
  std::vector<std::string> InfoCategories() const;

  // The value the panel shows for a member: read when the member was added and again after each
  // change of it. Nothing for actions and unknown members.
  const OptionValue* Shown(std::string_view member) const;
  // The panel's edit: runs the setter, then shows the member's value as it reads now.
  bool Set(std::string_view member, const OptionValue& value);
  // The panel's button.
  bool Invoke(std::string_view member);
  // A container says that a member changed: its shown value is read again, and `changed` raised.
  void NotifyChanged(std::string_view member);
  // Everything shown is read again.
  void Refresh();

  Event<const std::string&> changed;

  // How a value reads as text (the panel's and the logs').
  static std::string ToText(const OptionValue& value);

 private:
  struct Entry {
    int container = 0;
    DebugOption option;
    OptionValue shown;
  };
  Entry* FindEntry(std::string_view member);
  const Entry* FindEntry(std::string_view member) const;
  static void Read(Entry& entry);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<InfoRow> info_;
  int nextContainer_ = 0;
};

}  // namespace engine
