#include "game/toolkit/events/Callback.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace game::detail {

std::string DescribeObject(const engine::Object* object, const std::string& className) {
  if (!object) return "null";
  const auto* component = dynamic_cast<const engine::Component*>(object);
  const std::string& name = component ? component->gameObject().name() : object->GetName();
  return name + " (" + className + ")";
}

}  // namespace game::detail
