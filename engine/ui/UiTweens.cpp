/*
 * Builds the UI tweens from a getter and a setter that reach into one component or material. Each
 * shortcut goes through On, which takes the manager and the guard from the component's game
 * object, and then Value, which fills the tween and hands its ownership to the manager. DOFloat
 * calls Value directly, since a material is not passed as a component.
 */
#include "engine/ui/UiTweens.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

template <class T>
Tween Value(TweenManager& manager, const void* target, Object& guard, std::function<T()> get,
            std::function<void(T)> set, T end, float duration, bool snapping = false) {
  auto v = std::make_unique<detail::ValueTween<T>>();
  v->getter = std::move(get);
  v->setter = std::move(set);
  v->endValue = end;
  v->snapping = snapping;
  // A negative or NaN duration fails the comparison and becomes 0, so -0.5 is stored as 0.
  v->duration = duration > 0 ? duration : 0;
  v->target = target;
  // The accessors hold plain references, so the guard is what ties the tween to the lifetime of
  // the object they reach into.
  v->guard = Ref<Object>(&guard);
  v->hasGuard = true;
  return Tween(manager.Add(std::move(v)));
}

template <class T>
Tween On(Component& c, std::function<T()> get, std::function<void(T)> set, T end, float duration,
         bool snapping = false) {
  return Value<T>(c.gameObject().world().Service<TweenManager>(), &c, c.gameObject(), std::move(get), std::move(set),
                  end, duration, snapping);
}

}  // namespace

Tween DOAnchorPos(RectTransform& r, const Vector2& end, float duration, bool snapping) {
  return On<Vector2>(
      r, [&r] { return r.anchoredPosition; }, [&r](Vector2 v) { r.anchoredPosition = v; }, end, duration, snapping);
}

// Writes x alone, so it can run beside DOAnchorPosY on one rectangle; DOAnchorPos writes both axes
// and would compete with either.
Tween DOAnchorPosX(RectTransform& r, float end, float duration, bool snapping) {
  return On<float>(
      r, [&r] { return r.anchoredPosition.x; }, [&r](float v) { r.anchoredPosition.x = v; }, end, duration, snapping);
}

Tween DOAnchorPosY(RectTransform& r, float end, float duration, bool snapping) {
  return On<float>(
      r, [&r] { return r.anchoredPosition.y; }, [&r](float v) { r.anchoredPosition.y = v; }, end, duration, snapping);
}

Tween DOSizeDelta(RectTransform& r, const Vector2& end, float duration, bool snapping) {
  return On<Vector2>(
      r, [&r] { return r.sizeDelta; }, [&r](Vector2 v) { r.sizeDelta = v; }, end, duration, snapping);
}

Tween DOFade(Graphic& g, float end, float duration) {
  return On<float>(
      g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, end, duration);
}

Tween DOFade(CanvasGroup& g, float end, float duration) {
  return On<float>(
      g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, end, duration);
}

// Writes the whole colour, alpha included, so a DOFade on the same graphic at the same time
// competes for the alpha.
Tween DOColor(Graphic& g, const Color& end, float duration) {
  return On<Color>(
      g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, end, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  // The end is clamped before the tween is made: 1.4 runs to 1 over the full duration.
  return On<float>(
      image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; },
      std::clamp(end, 0.0f, 1.0f), duration);
}

Tween DOFloat(Material& m, float end, std::string_view property, float duration) {
  // Looked up once and captured by value, so the text behind `property` need not outlive this
  // call.
  const int id = Shader::PropertyToID(property);
  return Value<float>(
      World::Current().Service<TweenManager>(), &m, m, [&m, id] { return m.GetFloat(id); },
      [&m, id](float v) { m.SetFloat(id, v); }, end, duration);
}

}  // namespace engine
