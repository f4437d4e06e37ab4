#include "engine/ui/Layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : gameObject().transform().children()) {
    GameObject& g = t->gameObject();
    if (!g.activeInHierarchy()) continue;
    auto* r = g.GetComponent<RectTransform>();
    if (!r) continue;
    auto* le = g.GetComponent<LayoutElement>();
    if (le && le->isActiveAndEnabled() && le->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;  // 0 top/left
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size, bool setSize) {
  // Anchored at the parent's top-left corner on the axis.
  child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
  child.anchorMax[axis] = child.anchorMin[axis];
  if (setSize) child.sizeDelta[axis] = size;
  const float s = child.sizeDelta[axis] * child.gameObject().transform().localScale[axis];
  if (axis == 0)
    child.anchoredPosition.x = pos + s * child.pivot.x;
  else
    child.anchoredPosition.y = -pos - s * (1 - child.pivot.y);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const GameObject& g = rect.gameObject();
  if (auto* le = g.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
    const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (p >= 0) return p;
  }
  if (auto* group = g.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
    return group->PreferredSize(axis);
  if (auto* text = g.GetComponent<Text>(); text && text->isActiveAndEnabled())
    return axis == 0 ? text->preferredWidth() : text->preferredHeight();
  return rect.rect().size()[axis];
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  if (auto* le = rect.gameObject().GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
    const float m = axis == 0 ? le->minWidth : le->minHeight;
    if (m >= 0) return m;
  }
  return 0;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  if (auto* le = rect.gameObject().GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
    const float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (f >= 0) return f;
  }
  return 0;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  const auto children = LayoutChildren();
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float total = 0;
  for (auto* c : children) {
    const float p = LayoutUtility::GetPreferredSize(*c, axis) * c->gameObject().transform().localScale[axis];
    total = axis == mainAxis_ ? total + p : std::max(total, p);
  }
  if (axis == mainAxis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform& self = rectTransform();
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Vector2 size = self.rect().size();
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float inner = size[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
    const float align = AlignmentOnAxis(axis);
    if (axis != mainAxis_) {
      for (auto* c : children) {
        float s = control ? LayoutUtility::GetPreferredSize(*c, axis) : c->rect().size()[axis];
        if (control && (expand || LayoutUtility::GetFlexibleSize(*c, axis) > 0))
          s = std::max(inner, LayoutUtility::GetMinSize(*c, axis));
        const float scaled = s * c->gameObject().transform().localScale[axis];
        PlaceChild(*c, axis, padStart + (inner - scaled) * align, s, control);
      }
      continue;
    }
    std::vector<float> sizes;
    float total = 0, flexTotal = 0;
    for (auto* c : children) {
      const float s = control ? LayoutUtility::GetPreferredSize(*c, axis) : c->rect().size()[axis];
      sizes.push_back(s);
      total += s * c->gameObject().transform().localScale[axis];
      float flex = LayoutUtility::GetFlexibleSize(*c, axis);
      if (expand) flex = std::max(flex, 1.0f);
      flexTotal += flex;
    }
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    const float extra = inner - total;
    float pos = padStart;
    if (control && extra > 0 && flexTotal > 0) {
      for (std::size_t i = 0; i < children.size(); ++i) {
        float flex = LayoutUtility::GetFlexibleSize(*children[i], axis);
        if (expand) flex = std::max(flex, 1.0f);
        sizes[i] += extra * flex / flexTotal;
      }
    } else if (extra > 0) {
      pos += extra * align;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      PlaceChild(*children[i], axis, pos, sizes[i], control);
      pos += sizes[i] * children[i]->gameObject().transform().localScale[axis] + spacing;
    }
  }
}

void GridLayoutGroup::GridShape(int count, int& cols, int& rows) const {
  const int n = std::max(count, 1);
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else {
    const float width = rectTransform().rect().width - padding.horizontal();
    cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  }
}

float GridLayoutGroup::PreferredSize(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  int cols = 1, rows = 1;
  GridShape(n, cols, rows);
  const int k = axis == 0 ? cols : rows;
  return (axis == 0 ? padding.horizontal() : padding.vertical()) + static_cast<float>(k) * cellSize[axis] +
         static_cast<float>(std::max(0, k - 1)) * spacing[axis];
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren();
  int cols = 1, rows = 1;
  GridShape(static_cast<int>(children.size()), cols, rows);
  const Vector2 size = rectTransform().rect().size();
  const float usedW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  const float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  const float startX = padding.left + (size.x - padding.horizontal() - usedW) * AlignmentOnAxis(0);
  const float startY = padding.top + (size.y - padding.vertical() - usedH) * AlignmentOnAxis(1);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    PlaceChild(*children[i], 0, startX + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x, true);
    PlaceChild(*children[i], 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y, true);
  }
}

void ContentSizeFitter::Fit() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    float s = 0;
    auto* group = gameObject().GetComponent<LayoutGroup>();
    if (modes[axis] == FitMode::MinSize) {
      s = LayoutUtility::GetMinSize(*rect, axis);
    } else if (group && group->isActiveAndEnabled()) {
      s = group->PreferredSize(axis);
    } else {
      s = LayoutUtility::GetPreferredSize(*rect, axis);
    }
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, s);
  }
}

namespace {
// Most objects hold neither a fitter nor a group: the remembered GetComponent answers that
// without collecting a list.
void FitPass(GameObject& g) {
  if (!g.activeInHierarchy()) return;
  for (Transform* c : g.transform().children()) FitPass(c->gameObject());
  for (auto* f : g.GetComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) f->Fit();
}
void PlacePass(GameObject& g) {
  if (!g.activeInHierarchy()) return;
  for (auto* l : g.GetComponents<LayoutGroup>())
    if (l->isActiveAndEnabled()) l->SetLayout();
  for (Transform* c : g.transform().children()) PlacePass(c->gameObject());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // Sizes bottom-up, then places top-down; a second fit picks up sizes that placing changed.
  FitPass(root.gameObject());
  PlacePass(root.gameObject());
  FitPass(root.gameObject());
  PlacePass(root.gameObject());
}

}  // namespace engine
