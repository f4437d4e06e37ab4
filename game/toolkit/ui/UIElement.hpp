#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Brightforge {

// Base of the game's interface components: knows the canvas at the root of its hierarchy and
// shows or hides its whole object.
class UIElement : public engine::Behaviour {
 public:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // The canvas on the hierarchy's root object (not the nearest one); nothing when it has none.
  engine::Canvas* MyCanvas() const { return myCanvas_.Get(); }
  engine::RectTransform* RectTransform() const { return gameObject().GetComponent<engine::RectTransform>(); }

  virtual void Enable() { gameObject().SetActive(true); }
  virtual void Disable() { gameObject().SetActive(false); }

 private:
  engine::Ref<engine::Canvas> myCanvas_;
};

}  // namespace Brightforge
