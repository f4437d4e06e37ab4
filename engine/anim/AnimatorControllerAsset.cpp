/*
 * Reads an animator controller from an asset's JSON field and names it after the asset when the
 * data gives no name.
 */
#include "engine/anim/AnimatorControllerAsset.hpp"

#include "engine/data/ClassRegistry.hpp"

COILFIRE_REGISTER_CLASS_AS(engine::AnimatorControllerAsset, engine::Asset, "AnimatorController");

namespace engine {

bool AnimatorControllerData::ReadField(FieldReader& reader, const nlohmann::json& value) {
  try {
    // FromJson throws before either member is assigned, so controller and source change together
    // or not at all.
    controller = AnimatorController::FromJson(value);
    source = value;
    return true;
  } catch (const std::exception& e) {
    reader.Report("an animator controller", e.what());
    return false;
  }
}

void AnimatorControllerAsset::OnLoaded() {
  if (controller.controller && controller.controller->controllerName.empty())
    controller.controller->controllerName = name();
}

}  // namespace engine
