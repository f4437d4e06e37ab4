/*
 * Turns the program's arguments into filled options or a one-sentence error. Parse walks the list
 * once, splits "--name=value", and passes the value to a storing function found by name in a local
 * table; options without a value are set directly. The first problem ends the walk, so on failure
 * the options hold just what was read before it. A new option has to be added by hand to the table
 * or the flag test, and to the usage text.
 */
#include "engine/platform/CommandLine.hpp"

#include <algorithm>
#include <functional>

#include "engine/platform/Culture.hpp"

namespace engine {

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Index 0 is the program's name. With argc 0 the list stays empty, which parses as a line
  // without options.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result result;
  CommandLineOptions& o = result.options;
  std::vector<std::string> seen;

  // Each option with a value: how to store it, or why the value is bad.
  using Store = std::function<std::string(const std::string&)>;
  // The makers capture a reference to a slot inside result.options, so the functions they return
  // must not outlive this call. An empty string returned from a store means success; other text is
  // the reason the value was refused.
  auto text = [](std::optional<std::string>& slot) -> Store {
    return [&slot](const std::string& v) {
      slot = v;
      return std::string();
    };
  };
  auto path = [](std::optional<std::filesystem::path>& slot) -> Store {
    return [&slot](const std::string& v) {
      slot = v;
      return std::string();
    };
  };
  // ParseInt does the reading, so " 5" and "+5" are both 5. With allowNegative false, 0 still
  // passes and -1 is refused.
  auto number = [](std::optional<int>& slot, bool allowNegative) -> Store {
    return [&slot, allowNegative](const std::string& v) {
      const auto n = Culture::ParseInt(v);
      if (!n) return std::string("is not a whole number in the 32-bit range");
      if (!allowNegative && *n < 0) return std::string("must not be negative");
      slot = *n;
      return std::string();
    };
  };
  struct Valued {
    std::string_view name;
    Store store;
  };
  const Valued valued[] = {
      {"--frames", number(o.frames, false)}, {"--seed", number(o.seed, true)},
      {"--data-dir", path(o.dataDir)},       {"--scene", text(o.scene)},
      {"--assets", path(o.assets)},          {"--screenshot", path(o.screenshot)},
      {"--save-key", text(o.saveKey)},       {"--debug-category", text(o.debugCategory)},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // The split is at the first "=", so "--scene=a=b" gives the value "a=b". An argument without
    // the two dashes, such as "x=1", stays whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Names enter the list only once accepted, and under the spelling used: "--help" and "-h"
    // together are no duplicate.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
      result.error = "option " + name + " is given twice";
      return result;
    }

    if (name == "--headless" || name == "--help" || name == "-h" || name == "--debug-panel") {
      if (inlineValue) {
        result.error = "option " + name + " takes no value";
        return result;
      }
      (name == "--headless" ? o.headless : name == "--debug-panel" ? o.debugPanel : o.help) = true;
      seen.push_back(name);
      continue;
    }

    const Valued* option = nullptr;
    for (const auto& v : valued) {
      if (v.name == name) option = &v;
    }
    if (option == nullptr) {
      // For "--foo=3" the message names "--foo", since the value was cut off above; an argument
      // without a dash is quoted whole.
      result.error = args[i].rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + args[i] + "\"";
      return result;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // The increment makes the loop skip the consumed value. One dash is allowed in front, so
      // "--seed -5" works; a value that itself begins with two dashes has to be joined on, as in
      // "--scene=--x".
      value = args[++i];
    } else {
      result.error = "option " + name + " needs a value";
      return result;
    }
    // Catches both "--scene=" and an empty next argument, so a text or path slot that is set holds
    // something.
    if (value.empty()) {
      result.error = "option " + name + " needs a value that is not empty";
      return result;
    }
    // The parts form one sentence, for example: value "abc" of --frames is not a whole number in
    // the 32-bit range.
    if (const std::string why = option->store(value); !why.empty()) {
      result.error = "value \"" + value + "\" of " + name + " " + why;
      return result;
    }
    seen.push_back(name);
  }
  return result;
}

std::string CommandLine::Usage() {
  return "usage: coilfire [--headless] [--frames N] [--seed S] [--data-dir D] [--scene NAME]\n"
         "                [--assets DIR] [--screenshot FILE] [--save-key TEXT] [--debug-panel]\n"
         "                [--debug-category NAME] [--help]\n"
         "\n"
         "  --headless         run without a window at a fixed 1/60 s step\n"
         "  --frames N         frames to run (headless default 600)\n"
         "  --seed S           seed of the random source (default: from the clock, printed)\n"
         "  --data-dir D       where preferences and logs are kept (default: $COILFIRE_DATA_DIR,\n"
         "                     $XDG_DATA_HOME/coilfire or ~/.local/share/coilfire)\n"
         "  --scene NAME       scene to start in (default: the first of the build list)\n"
         "  --assets DIR       the resources folder\n"
         "  --screenshot FILE  write the window's picture to FILE after the last frame\n"
         "  --save-key TEXT    key text of the save records (default: $COILFIRE_SAVE_KEY or built in)\n"
         "  --debug-panel      open the debug options panel (F1) from the start; development builds\n"
         "  --debug-category NAME  the panel's category shown first (with --debug-panel)\n"
         "  --help             show this text\n"
         "\n"
         "A headless run prints one JSON line: {\"scene\":...,\"frames\":...,\"seed\":...}\n";
}

}  // namespace engine
