/*
 * Registers the Settings asset and, after loading, makes sure its list of damage factors has at
 * least one entry.
 */
#include "game/data/settings/Settings.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Settings, engine::Asset);

void Settings::OnLoaded() {
  if (ghostReduction.empty()) {
    engine::Log::Warning("Settings \"", name(), "\": ghostReduction is empty; pierced shots keep full damage (1)");
    ghostReduction.push_back(1.0f);
  }
}

}  // namespace game
