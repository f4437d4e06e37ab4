#pragma once

#include <string>

namespace game {

// The adapter to the custom-event analytics service.
class CustomEventsAdapt {
 public:
  // Makes a new install identifier (32 lower-case hexadecimal digits, 8-4-4-4-12 with hyphens),
  // sends "user_install" with it and returns it.
  static std::string UserInstall();
  static std::string NewGuid();
};

}  // namespace game
