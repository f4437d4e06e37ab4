#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

class IDRegistrySO;

// Gives a scene object an identifier that data assets can name (in title form: play_button and
// PlayButton both become "Play Button").
class ObjectID : public engine::Behaviour {
 public:
  std::string id;
  std::string oldID;
  COILFIRE_FIELDS(ObjectID, id, oldID)

  const std::string& ID() const { return id; }

  void OnEnable() override { Register(); }
  void OnDisable() override { Register(); }
  bool WantsUpdate() const override { return false; }

  void RegisterID();
  void UnregisterID(const std::string& previousId);
  // The editor's validation step: moves a changed identifier.
  void OnValidate();

 private:
  void Register();
  static IDRegistrySO* Registry();
};

}  // namespace game
