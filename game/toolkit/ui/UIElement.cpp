/*
 * Caches the root object's canvas in Awake; later reparenting does not refresh it.
 */
#include "game/toolkit/ui/UIElement.hpp"

namespace Brightforge {

void UIElement::Awake() {
  engine::Transform* root = gameObject().transform().root();
  myCanvas_ = root->gameObject().GetComponent<engine::Canvas>();
}

}  // namespace Brightforge
