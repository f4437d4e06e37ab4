/*
 * Computes preferred sizes and child positions for rows, columns and grids, and starts whole
 * layouts. The groups hold only settings: they read children, sizes and scales from a LayoutPass
 * and write rectangles through its Place, so the pass can remember sizes and notice changes.
 * PreferredSize may reach down into nested groups through the pass, while SetLayout places just
 * the group's own children.
 */
#include "engine/ui/Layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The anchors count three to a row: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so
  // 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;  // 0 top/left
}

namespace {
// A disabled element counts as none, so the minimum and flexible sizes fall back to 0.
const LayoutElement* LiveElement(const RectTransform& rect) {
  const auto* le = rect.gameObject().GetComponent<LayoutElement>();
  return le && le->isActiveAndEnabled() ? le : nullptr;
}
}  // namespace

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // A pass of its own leaves the nodes of a running layout alone, but each call gathers the whole
  // subtree again.
  LayoutPass pass;
  pass.Collect(rect.gameObject());
  return pass.Preferred(0, axis);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return LayoutPass::MinOf(LiveElement(rect), axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return LayoutPass::FlexibleOf(LiveElement(rect), axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(LayoutPass& pass, int self, int axis) const {
  const auto [first, last] = pass.Children(self);
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float total = 0;
  for (const int* c = first; c != last; ++c) {
    const float p = pass.Preferred(*c, axis) * pass.Scale(*c, axis);
    // Children add up along the main axis, and the largest one counts across it. Children of 30
    // and 50 with spacing 10 and padding 5 + 5 ask for 100 along and 60 across.
    total = axis == mainAxis_ ? total + p : std::max(total, p);
  }
  const auto count = static_cast<std::size_t>(last - first);
  if (axis == mainAxis_ && count > 1) total += spacing * static_cast<float>(count - 1);
  return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(LayoutPass& pass, int self) const {
  const auto [first, last] = pass.Children(self);
  const auto count = static_cast<std::size_t>(last - first);
  auto child = [&, first = first](std::size_t i) { return reverseArrangement ? first[count - 1 - i] : first[i]; };
  const Vector2 size = pass.Size(self);
  // Widths are written before heights are asked, because a wrapped text's height depends on its
  // width.
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float inner = size[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
    const float align = AlignmentOnAxis(axis);
    if (axis != mainAxis_) {
      for (std::size_t i = 0; i < count; ++i) {
        const int c = child(i);
        // An expanded child fills the row whatever it prefers.
        const float s = control && (expand || pass.Flexible(c, axis) > 0) ? std::max(inner, pass.Min(c, axis))
                        : control                                         ? pass.Preferred(c, axis)
                                                                          : pass.Size(c)[axis];
        // Only the room taken is scaled; Place gets the unscaled size. With inner 100, size 40,
        // scale 0.5 and centred alignment, the child starts (100 - 20) * 0.5 = 40 after the
        // padding.
        const float scaled = s * pass.Scale(c, axis);
        pass.Place(c, axis, padStart + (inner - scaled) * align, s, control);
      }
      continue;
    }
    // This list is shared by the whole pass, so its contents hold only until another group's
    // SetLayout clears it. Asking for preferred sizes in between does not touch it.
    std::vector<float>& sizes = pass.sizes();
    sizes.clear();
    float total = 0, flexTotal = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const int c = child(i);
      const float s = control ? pass.Preferred(c, axis) : pass.Size(c)[axis];
      sizes.push_back(s);
      total += s * pass.Scale(c, axis);
      float flex = pass.Flexible(c, axis);
      if (expand) flex = std::max(flex, 1.0f);
      flexTotal += flex;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    const float extra = inner - total;
    float pos = padStart;
    // Spare room is shared by flexible weight: with 150 spare, unscaled children of 50 and 100 and
    // weights 1 and 2 become 100 and 200. When room is short nothing shrinks: children keep their
    // sizes and run on past the end.
    if (control && extra > 0 && flexTotal > 0) {
      for (std::size_t i = 0; i < count; ++i) {
        float flex = pass.Flexible(child(i), axis);
        if (expand) flex = std::max(flex, 1.0f);
        sizes[i] += extra * flex / flexTotal;
      }
    } else if (extra > 0) {
      pos += extra * align;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const int c = child(i);
      pass.Place(c, axis, pos, sizes[i], control);
      pos += sizes[i] * pass.Scale(c, axis) + spacing;
    }
  }
}

void GridLayoutGroup::GridShape(LayoutPass& pass, int self, int count, int& cols, int& rows) const {
  // An empty grid counts as one cell, so its preferred size is never just the padding. The
  // divisions below round up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
  const int n = std::max(count, 1);
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else {
    const float width = pass.Size(self).x - padding.horizontal();
    // One spacing is added to the width because n columns have only n - 1 gaps: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3. The small term keeps an exact fit from losing a
    // column to rounding.
    cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  }
}

float GridLayoutGroup::PreferredSize(LayoutPass& pass, int self, int axis) const {
  int cols = 1, rows = 1;
  GridShape(pass, self, pass.ChildCount(self), cols, rows);
  const int k = axis == 0 ? cols : rows;
  return (axis == 0 ? padding.horizontal() : padding.vertical()) + static_cast<float>(k) * cellSize[axis] +
         static_cast<float>(std::max(0, k - 1)) * spacing[axis];
}

void GridLayoutGroup::SetLayout(LayoutPass& pass, int self) const {
  const auto [first, last] = pass.Children(self);
  const auto count = static_cast<std::size_t>(last - first);
  int cols = 1, rows = 1;
  GridShape(pass, self, static_cast<int>(count), cols, rows);
  const Vector2 size = pass.Size(self);
  const float usedW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  const float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  // The grid is aligned as one block, so a last row that is not full still starts at the first
  // column.
  const float startX = padding.left + (size.x - padding.horizontal() - usedW) * AlignmentOnAxis(0);
  const float startY = padding.top + (size.y - padding.vertical() - usedH) * AlignmentOnAxis(1);
  for (std::size_t i = 0; i < count; ++i) {
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    pass.Place(first[i], 0, startX + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x, true);
    pass.Place(first[i], 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y, true);
  }
}

void ContentSizeFitter::Fit() {
  LayoutPass pass;
  pass.Collect(gameObject());
  // Node 0 is this fitter's own object; other fitters below it are gathered but not run.
  pass.Fit(0, *this);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  const GameObject& g = root.gameObject();
  if (!g.activeInHierarchy()) return;
  LayoutPass& shared = g.world().Service<LayoutPass>();
  LayoutPass nested;
  // Collecting into the shared pass while it runs would clear the nodes its groups are still
  // reading.
  LayoutPass& pass = shared.busy ? nested : shared;
  pass.busy = true;
  pass.Collect(g);
  // Sizes bottom-up, then places top-down; a second round picks up sizes that placing changed.
  // A round that changed nothing leaves the same work, and so nothing, for a second.
  if (pass.Round()) pass.Round();
  pass.busy = false;
}

}  // namespace engine
