/*
 * Flattens a subtree into an array of nodes, then runs its fitters and layout groups over that
 * array. Collect has to come first, since the other node calls index into what it built. Sizes are
 * computed on demand and remembered with the current stamp_; Write raises the stamp when a size
 * input changes, which makes older results stale at once without visiting them. Groups call back
 * into the pass for sizes while it is calling them.
 */
#include "engine/ui/LayoutPass.hpp"

#include <bit>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {

void LayoutPass::Collect(const GameObject& root) {
  // stamp_ is not reset: new nodes carry stamp 0 and stamp_ starts at 1, so nothing from an
  // earlier layout can pass as current.
  nodes_.clear();
  children_.clear();
  groups_.clear();
  fitters_.clear();
  rootParentKnown_ = false;
  if (const auto* r = root.GetComponent<RectTransform>())
    if (const RectTransform* p = r->parentRect()) {
      // Nothing outside the subtree is written, so the parent keeps this size throughout.
      rootParentKnown_ = true;
      rootParentSize_ = p->rect().size();
    }
  Gather(root, -1);
  // Each node's layout children in one array, in the order of the transform's children.
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.rect && !(n.element && n.element->ignoreLayout)) ++nodes_[Index(n.parent)].childCount;
  }
  // Counts become start offsets: counts 2, 0, 1 give 0, 2, 2. childCount then restarts at zero as
  // the fill position and ends at the full count again.
  int at = 0;
  for (Node& n : nodes_) {
    n.childBegin = at;
    at += n.childCount;
    n.childCount = 0;
  }
  children_.resize(static_cast<std::size_t>(at));
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (!n.rect || (n.element && n.element->ignoreLayout)) continue;
    Node& p = nodes_[Index(n.parent)];
    children_[Index(p.childBegin + p.childCount++)] = static_cast<int>(i);
  }
}

void LayoutPass::Gather(const GameObject& g, int parent) {
  const int index = static_cast<int>(nodes_.size());
  {
    // The reference lives only in this block, because the recursion below grows nodes_ and may
    // move its contents.
    Node& n = nodes_.emplace_back();
    n.parent = parent;
    n.scale = {g.transform().localScale().x, g.transform().localScale().y};
    n.rect = g.GetComponent<RectTransform>();
    if (auto* le = g.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) n.element = le;
    if (auto* lg = g.GetComponent<LayoutGroup>(); lg && lg->isActiveAndEnabled()) n.group = lg;
    if (auto* t = g.GetComponent<Text>(); t && t->isActiveAndEnabled()) n.text = t;
  }
  for (const LayoutGroup* l : g.GetComponents<LayoutGroup>())
    if (l->isActiveAndEnabled()) groups_.emplace_back(index, l);
  for (const Transform* c : g.transform().children())
    if (c->gameObject().activeInHierarchy()) Gather(c->gameObject(), index);
  // Added after the recursion, so inner fitters come before outer ones; the groups above are added
  // before it, so outer groups place first.
  for (const ContentSizeFitter* f : g.GetComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) fitters_.emplace_back(index, f);
}

bool LayoutPass::Round() {
  changed_ = false;
  // Fitters go first so that groups place children within the fitted sizes.
  for (const auto& [node, fitter] : fitters_) Fit(node, *fitter);
  for (const auto& [node, group] : groups_)
    if (nodes_[Index(node)].rect) group->SetLayout(*this, node);
  return changed_;
}

Vector2 LayoutPass::Size(int node) {
  Node& n = nodes_[Index(node)];
  if (n.sizeStamp == stamp_) return n.size;
  // The node must have a rectangle. A child stretched over a 200 wide parent with sizeDelta -20 is
  // 1 * 200 - 20 = 180 wide.
  const RectTransform& r = *n.rect;
  // The sum RectTransform::rect() makes, with the parent's size from the pass.
  if (n.parent >= 0 && nodes_[Index(n.parent)].rect)
    n.size = (r.anchorMax - r.anchorMin) * Size(n.parent) + r.sizeDelta;
  else if (node == 0 && rootParentKnown_)
    n.size = (r.anchorMax - r.anchorMin) * rootParentSize_ + r.sizeDelta;
  else
    n.size = r.rect().size();  // a canvas or a rectangle on the screen: no walk up
  n.sizeStamp = stamp_;
  return n.size;
}

Vector2 LayoutPass::ParentSizeForFit(int node) {
  const Node& n = nodes_[Index(node)];
  if (n.parent >= 0 && nodes_[Index(n.parent)].rect) return Size(n.parent);
  if (node == 0 && rootParentKnown_) return rootParentSize_;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float LayoutPass::MinOf(const LayoutElement* element, int axis) {
  if (element) {
    const float m = axis == 0 ? element->minWidth : element->minHeight;
    if (m >= 0) return m;
  }
  return 0;
}

float LayoutPass::FlexibleOf(const LayoutElement* element, int axis) {
  if (element) {
    const float f = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (f >= 0) return f;
  }
  return 0;
}

float LayoutPass::GroupPreferred(int node, int axis) {
  Node& n = nodes_[Index(node)];
  const auto a = static_cast<std::size_t>(axis);
  if (n.preferredStamp[a] != stamp_) {
    n.preferred[a] = n.group->PreferredSize(*this, node, axis);
    n.preferredStamp[a] = stamp_;
  }
  return n.preferred[a];
}

float LayoutPass::Preferred(int node, int axis) {
  Node& n = nodes_[Index(node)];
  if (n.element) {
    // An element's own value wins, then the group, then the text, then the current size. Zero is a
    // real answer here; only a negative value falls through.
    const float p = axis == 0 ? n.element->preferredWidth : n.element->preferredHeight;
    if (p >= 0) return p;
  }
  if (n.group) return GroupPreferred(node, axis);
  if (n.text) {
    if (axis == 0) {
      if (!n.textWidthKnown) {
        n.textWidth = n.text->preferredWidth();
        n.textWidthKnown = true;
      }
      return n.textWidth;
    }
    const float width = n.text->wrap ? Size(node).x : 0;  // unwrapped text ignores it
    // The height is tied to the width it was measured at and not to the stamp, so size changes
    // elsewhere do not measure the text again.
    if (!n.textHeightKnown || std::bit_cast<std::uint32_t>(n.textHeightFor) != std::bit_cast<std::uint32_t>(width)) {
      n.textHeight = n.text->PreferredHeightAt(width);
      n.textHeightFor = width;
      n.textHeightKnown = true;
    }
    return n.textHeight;
  }
  return Size(node)[axis];
}

void LayoutPass::Write(float& field, float value, bool sizes) {
  // Comparing bits lets an unchanged NaN count as equal, where == would report a change every
  // round.
  if (std::bit_cast<std::uint32_t>(field) == std::bit_cast<std::uint32_t>(value)) return;
  field = value;
  changed_ = true;
  // Positions leave the stamp alone, as Size reads only anchors and sizeDelta.
  if (sizes) ++stamp_;
}

void LayoutPass::Place(int child, int axis, float pos, float size, bool setSize) {
  RectTransform& c = *nodes_[Index(child)].rect;
  // Anchored at the parent's top-left corner on the axis.
  Write(c.anchorMin[axis], axis == 0 ? 0.0f : 1.0f, true);
  Write(c.anchorMax[axis], c.anchorMin[axis], true);
  if (setSize) Write(c.sizeDelta[axis], size, true);
  // With both anchors on one point, sizeDelta is the size itself. On the vertical axis up is
  // positive: pos 10, height 40 and pivot 0.5 give -10 - 20 = -30.
  const float s = c.sizeDelta[axis] * Scale(child, axis);
  if (axis == 0)
    Write(c.anchoredPosition.x, pos + s * c.pivot.x, false);
  else
    Write(c.anchoredPosition.y, -pos - s * (1 - c.pivot.y), false);
}

void LayoutPass::Fit(int node, const ContentSizeFitter& fitter) {
  const Node& n = nodes_[Index(node)];
  if (!n.rect) return;
  const ContentSizeFitter::FitMode modes[2] = {fitter.horizontalFit, fitter.verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    const auto mode = modes[axis];
    if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
    // A group is asked directly, so a preferred size set by an element on the same node is passed
    // over; Preferred would let the element win.
    float s = 0;
    if (mode == ContentSizeFitter::FitMode::MinSize)
      s = Min(node, axis);
    else if (n.group)
      s = GroupPreferred(node, axis);
    else
      s = Preferred(node, axis);
    // As SetSizeWithCurrentAnchors sets it.
    const float parent = ParentSizeForFit(node)[axis];
    // Takes off what the anchors already give: to be 120 wide when stretched over a parent of 200,
    // sizeDelta becomes 120 - 200 = -80.
    Write(n.rect->sizeDelta[axis], s - (n.rect->anchorMax[axis] - n.rect->anchorMin[axis]) * parent, true);
  }
}

}  // namespace engine
