#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
namespace {
Vector2 Scale2(const Transform& t) { return {t.localScale.x, t.localScale.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = gameObject().transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootCanvas() const {
  if (parentRect()) return false;
  return gameObject().GetComponent<Canvas>() != nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->parentRect()) r = p;
  return r->gameObject().GetComponent<Canvas>();
}

Rect RectTransform::rect() const {
  if (IsRootCanvas()) {
    const float s = rootCanvas()->scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  Vector2 parentSize;
  if (const RectTransform* p = parentRect()) {
    parentSize = p->rect().size();
  } else {
    parentSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  const Vector2 sz = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = static_cast<int>(axis);
  const Vector2 parentSize = parentRect() ? parentRect()->rect().size()
                                          : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

void RectTransform::SetSize(const Vector2& s) {
  SetSizeWithCurrentAnchors(RectAxis::Horizontal, s.x);
  SetSizeWithCurrentAnchors(RectAxis::Vertical, s.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Vector2 RectTransform::PivotInParent() const {
  const RectTransform* p = parentRect();
  if (!p) return anchoredPosition;
  const Rect pr = p->rect();
  const Vector2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
  return pr.min() + anchorRef * pr.size() + anchoredPosition;
}

Vector2 RectTransform::LocalToScreen(const Vector2& local) const {
  Vector2 q = local;
  const RectTransform* t = this;
  for (;;) {
    if (t->IsRootCanvas()) {
      q *= Scale2(t->gameObject().transform());
      return q * t->rootCanvas()->scaleFactor();
    }
    const RectTransform* p = t->parentRect();
    q = t->PivotInParent() + Scale2(t->gameObject().transform()) * q;
    if (!p) return q;  // a rectangle outside any canvas: its parent frame is the screen
    t = p;
  }
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
  // Walk the chain root-first, undoing each step.
  std::vector<const RectTransform*> chain;
  for (const RectTransform* t = this; t; t = t->parentRect()) chain.push_back(t);
  Vector2 q = screen;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* t = *it;
    const Vector2 s = Scale2(t->gameObject().transform());
    if (s.x == 0 || s.y == 0) return false;
    if (t->IsRootCanvas()) {
      const float f = t->rootCanvas()->scaleFactor();
      if (f == 0) return false;
      q = q / f / s;
    } else {
      q = (q - t->PivotInParent()) / s;
    }
  }
  local = q;
  return true;
}

Rect RectTransform::ScreenRect() const {
  const Rect r = rect();
  const Vector2 a = LocalToScreen(r.min());
  const Vector2 b = LocalToScreen(r.max());
  const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Vector2 c[4] = {LocalToScreen({r.xMin(), r.yMin()}), LocalToScreen({r.xMin(), r.yMax()}),
                        LocalToScreen({r.xMax(), r.yMax()}), LocalToScreen({r.xMax(), r.yMin()})};
  for (int i = 0; i < 4; ++i) corners[i] = {c[i].x, c[i].y, 0};
}

void RectTransform::SetScreenPosition(const Vector2& screen) {
  const RectTransform* p = parentRect();
  if (!p) {
    anchoredPosition = screen;
    return;
  }
  Vector2 inParent;
  if (p->ScreenToLocal(screen, inParent)) anchoredPosition += inParent - PivotInParent();
}

Vector2 RectTransform::ScreenScale() const {
  const Vector2 a = LocalToScreen({0, 0});
  const Vector2 b = LocalToScreen({1, 1});
  return b - a;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              Vector2& local) {
  return rect.ScreenToLocal(screen, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen) {
  Vector2 local;
  return rect.ScreenToLocal(screen, local) && rect.rect().Contains(local);
}

}  // namespace engine
