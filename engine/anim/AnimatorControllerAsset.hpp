#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// A field holding a whole state machine in its JSON form (see AnimatorController::FromJson).
// Bad data is reported with the file and the field, and leaves the field empty.
struct AnimatorControllerData {
  std::shared_ptr<AnimatorController> controller;
  nlohmann::json source;

  bool ReadField(FieldReader& reader, const nlohmann::json& value);
  nlohmann::json WriteField() const { return source; }
};

// An animator controller in the resources folder:
//   {"type": "AnimatorController", "fields": {"controller": {"states": [...], ...}}}
// The controller takes the asset's name unless its data names it.
class AnimatorControllerAsset : public Asset {
 public:
  AnimatorControllerData controller;
  COILFIRE_FIELDS(AnimatorControllerAsset, controller)

  // Null when the data was bad.
  std::shared_ptr<const AnimatorController> Get() const { return controller.controller; }
  void OnLoaded() override;
};

}  // namespace engine
