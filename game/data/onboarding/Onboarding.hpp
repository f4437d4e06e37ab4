#pragma once

#include <string>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// One tutorial. Its completion lives in the integer preference
// "Onboarding" + FormatToPascalCase(Name) + "Completed" (1 when completed).
class Onboarding : public engine::Asset {
 public:
  std::string Name;
  COILFIRE_FIELDS(Onboarding, Name)

  std::string CompletedKey() const;
  bool IsCompleted() const;
};

}  // namespace game
