#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A root of UI drawing. Higher sortingOrder draws on top and receives the pointer first.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float planeDistance = 100;
  Ref<Component> worldCamera;  // the camera of ScreenSpaceCamera and WorldSpace canvases

  bool WantsUpdate() const override { return false; }
  void Awake() override;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Scales a canvas so that its reference resolution fills the screen, matching width (0) or
// height (1) or a blend of the two.
class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // for ConstantPixelSize
  bool WantsUpdate() const override { return false; }
  float ComputeScale(float screenW, float screenH) const;
};

// Clips its children's drawing and pointer hits to its own rectangle (scroll viewports).
class RectMask2D : public Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
};

// Alpha, interactivity and pointer blocking for a subtree.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  bool WantsUpdate() const override { return false; }

  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

// The canvas groups above an object, remembered for a reader that asks every frame: they are
// gathered again only when an object on the way up is another one or gains or loses components.
// While no object anywhere changed parent or components, the way up is not even walked.
class CanvasGroupChain {
 public:
  bool AllowsInteraction(const GameObject& object);

 private:
  bool Current(const GameObject& object) const;
  void Gather(const GameObject& object);

  struct Level {
    ObjectId object;
    std::uint32_t componentsVersion = 0;
  };
  std::vector<Level> levels_;
  std::vector<CanvasGroup*> groups_;   // self first, then up the parents, each object's in order
  std::uint64_t componentsEpoch_ = 0;  // detail::componentsEpoch and hierarchyEpoch at the gathering
  std::uint64_t hierarchyEpoch_ = 0;
  bool gathered_ = false;
};

}  // namespace engine
