#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/data/FieldReader.hpp"

namespace game {

enum class UpgradeType : std::int32_t { None = 0, Damage = 1, XP = 2, Coins = 3, HP_Regen = 4, HP_Max = 5, Luck = 6 };
COILFIRE_ENUM_NAMES(UpgradeType, None, Damage, XP, Coins, HP_Regen, HP_Max, Luck)

// A member name (case-sensitive) or its number; nothing for any other text.
std::optional<UpgradeType> ParseUpgradeType(std::string_view text);
std::string_view UpgradeTypeName(UpgradeType type);

}  // namespace game
