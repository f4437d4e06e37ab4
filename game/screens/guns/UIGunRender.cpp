/*
 * Spawns a hidden model for each gun that has a named prefab, then each frame turns the holder and
 * shows the model of the equipped gun. Start fills visualGuns, keyed by gun type, and
 * UpdateEquippedVisual picks from that map, so a change of gun toggles models and creates none.
 * The models are children of this object and turn with it. Dragging and the idle spin share one
 * rotation, so each carries on from the angle the other left.
 */
#include "game/screens/guns/UIGunRender.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/economy/GunsService.hpp"

namespace game {

void UIGunRender::Start() { SpawnVisualGuns(); }

void UIGunRender::SpawnVisualGuns() {
  for (const GunConfig& gun : GunsService::AllGuns()) {
    if (gun.gunVisualPrefab.name().empty()) {
      engine::Log::Warning("Weapon visuals were not referenced!");
      continue;
    }
    engine::GameObject* visual =
        engine::Instantiate(gun.gunVisualPrefab, transform().position(),
                            glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0)), &transform());
    if (!visual) continue;
    CenterVisual(*visual);
    visual->SetLayer(8);
    visual->SetActive(false);
    visualGuns[gun.gunType].Reset(visual);
  }
}

void UIGunRender::CenterVisual(engine::GameObject& visual) {
  if (!visual.transform().parent()) return;
  auto* renderer = visual.GetComponentInChildren<engine::MeshRenderer>();
  if (!renderer) return;
  // Counters an off-centre pivot: a bounds centre at (0, 0.2, 0) puts the model at local (0, -0.2,
  // 0).
  visual.transform().SetLocalPosition(-renderer->localBounds().center);
}

void UIGunRender::Update() {
  Dragging();
  UpdateEquippedVisual();
}

void UIGunRender::Dragging() {
  const float dt = engine::Time::deltaTime();
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
      engine::RectTransform* image = targetRawImage.Get();
      isDragging = image && engine::RectTransformUtility::RectangleContainsScreenPoint(*image, touch.position);
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      isDragging = false;
    }
    if (isDragging && touch.phase == engine::TouchPhase::Moved) {
      // A finger moving 10 pixels right in a 0.02 s frame at speed 100 takes 10 * 100 * 0.02 = 20
      // degrees off y.
      rotation.y -= touch.deltaPosition.x * rotationDragSpeed * dt;
      rotation.z -= touch.deltaPosition.y * rotationDragSpeed * dt;
      rotation.z = std::clamp(rotation.z, -clampVerticalAngle, clampVerticalAngle);
      transform().SetLocalRotation(engine::Euler(rotation));
      return;
    }
    // A finger resting on the picture holds the model still instead of letting the idle spin
    // resume.
    if (isDragging) return;
  }
  rotation.y += rotationSpeed * dt;
  // The tilt left by a drag loses a tenth of what remains each frame: 30, 27, 24.3.
  rotation.z += (0 - rotation.z) * 0.1f;
  transform().SetLocalRotation(engine::Euler(rotation));
}

void UIGunRender::UpdateEquippedVisual() {
  const GunsService::Selector* equipped = GunsService::EquippedGun();
  // Polled every frame: the gun's configuration is looked up only when the equipped gun changed.
  if (equipped && currentVisual && equipped->SelectedTypeName == shownGun_) return;
  const GunConfig* config = equipped ? GunsService::GetGunConfig(*equipped) : nullptr;
  if (!config) return;
  auto found = visualGuns.find(config->gunType);
  engine::GameObject* next = found != visualGuns.end() ? found->second.Get() : nullptr;
  // With no model for the new gun the old one stays visible, and shownGun_ is left unchanged so
  // that the next frame looks again.
  if (!next || next == currentVisual.Get()) return;
  if (engine::GameObject* old = currentVisual.Get()) old->SetActive(false);
  next->SetActive(true);
  currentVisual.Reset(next);
  shownGun_ = equipped->SelectedTypeName;
}

}  // namespace game
