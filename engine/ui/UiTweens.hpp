#pragma once

// Tween shortcuts of the UI: each writes only through its component, has the component as its
// target (DOTween::Kill(&image)) and dies untouched with the component's object. They run on
// scaled time; SetUpdate(true) runs them on real time, as the screens that animate while the
// game is paused need.

#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

Tween DOAnchorPos(RectTransform& r, const Vector2& endValue, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform& r, float endValue, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform& r, float endValue, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform& r, const Vector2& endValue, float duration, bool snapping = false);
// Alpha of a graphic's colour (images, texts) or of a canvas group.
Tween DOFade(Graphic& g, float endValue, float duration);
Tween DOFade(CanvasGroup& g, float endValue, float duration);
Tween DOColor(Graphic& g, const Color& endValue, float duration);
Tween DOFillAmount(Image& image, float endValue, float duration);
// A float of a material ("_M_GradientSlider", "_DamageSliderA", ...); the material is the target.
Tween DOFloat(Material& material, float endValue, std::string_view property, float duration);

}  // namespace engine
