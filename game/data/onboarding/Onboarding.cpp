#include "game/data/onboarding/Onboarding.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Onboarding, engine::Asset);

std::string Onboarding::CompletedKey() const {
  return "Onboarding" + StringUtils::FormatToPascalCase(Name) + "Completed";
}

bool Onboarding::IsCompleted() const { return engine::PlayerPrefs::GetInt(CompletedKey(), 0) == 1; }

}  // namespace game
