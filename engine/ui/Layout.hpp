#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutPass.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Sizes a child asks of a layout group; negative means "not set".
class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool WantsUpdate() const override { return false; }
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool WantsUpdate() const override { return false; }
  // Places the children of node `self` of the pass; called by the layout pass.
  virtual void SetLayout(LayoutPass& pass, int self) const = 0;
  virtual float PreferredSize(LayoutPass& pass, int self, int axis) const = 0;

 protected:
  float AlignmentOnAxis(int axis) const;
};

// A vertical (axis 1) or horizontal (axis 0) row of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;
  void SetLayout(LayoutPass& pass, int self) const override;
  float PreferredSize(LayoutPass& pass, int self, int axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  int mainAxis_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void SetLayout(LayoutPass& pass, int self) const override;
  float PreferredSize(LayoutPass& pass, int self, int axis) const override;

 private:
  void GridShape(LayoutPass& pass, int self, int count, int& cols, int& rows) const;
};

// Resizes its own rectangle to the preferred size of its layout group or text.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  bool WantsUpdate() const override { return false; }
  void Fit();
};

struct LayoutUtility {
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
};

struct LayoutRebuilder {
  // Sizes and places every layout under the rectangle now, instead of at the end of the frame.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  static void MarkLayoutForRebuild(RectTransform& root) { ForceRebuildLayoutImmediate(root); }
};

}  // namespace engine
