#pragma once

#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// The equipped gun's model on the guns screen: it turns by itself and the player can spin it
// with a finger that starts on the model's picture. It follows whatever gun is equipped.
class UIGunRender : public engine::Behaviour {
 public:
  float rotationSpeed = 10;       // degrees per second of the idle spin
  float rotationDragSpeed = 100;  // degrees per pixel of finger movement and second
  float clampVerticalAngle = 30;
  engine::Ref<engine::RectTransform> targetRawImage;  // where a drag may start
  std::map<std::string, engine::Ref<engine::GameObject>> visualGuns;

  void Start() override;
  void Update() override;

  void SpawnVisualGuns();
  void Dragging();
  void UpdateEquippedVisual();
  static void CenterVisual(engine::GameObject& visual);

  engine::GameObject* CurrentVisual() const { return currentVisual.Get(); }
  engine::Vector3 Rotation() const { return rotation; }
  bool IsDragging() const { return isDragging; }

 private:
  bool isDragging = false;
  engine::Vector3 rotation{0, 0, 0};
  engine::Ref<engine::GameObject> currentVisual;
  std::string shownGun_;  // the equipped gun's class that currentVisual shows
};

}  // namespace game
