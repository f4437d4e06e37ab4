#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class World;
class GameObject;
class RectTransform;
class LayoutElement;
class LayoutGroup;
class ContentSizeFitter;
class Text;

// One layout of a subtree. The live objects and their layout components are gathered once, as a
// layout never adds, removes, enables or shows anything; what it does change is rectangles, and
// only through this pass, so rectangle sizes and preferred sizes are remembered until a size it
// wrote differs. Nodes are numbered depth first from the subtree's root (node 0).
class LayoutPass {
 public:
  LayoutPass() = default;
  explicit LayoutPass(World&) {}
  LayoutPass(const LayoutPass&) = delete;
  LayoutPass& operator=(const LayoutPass&) = delete;

  // Gathers `root` and its live descendants.
  void Collect(const GameObject& root);
  // Sizes by the fitters bottom-up, then places by the groups top-down; true when any rectangle
  // changed.
  bool Round();
  // The fitter's sizing of node `node` alone.
  void Fit(int node, const ContentSizeFitter& fitter);

  RectTransform* rect(int node) const { return nodes_[Index(node)].rect; }
  // The rectangle's size as RectTransform::size() gives it now.
  Vector2 Size(int node);
  float Preferred(int node, int axis);
  float Min(int node, int axis) const { return MinOf(nodes_[Index(node)].element, axis); }
  float Flexible(int node, int axis) const { return FlexibleOf(nodes_[Index(node)].element, axis); }
  // What a live layout element asks (0 when it sets nothing on the axis).
  static float MinOf(const LayoutElement* element, int axis);
  static float FlexibleOf(const LayoutElement* element, int axis);
  // The preferred size of the node's layout group (which must be live).
  float GroupPreferred(int node, int axis);
  float Scale(int node, int axis) const { return nodes_[Index(node)].scale[axis]; }
  // The node's children that its groups lay out: live, with a rectangle, not ignoring layout.
  std::pair<const int*, const int*> Children(int node) const {
    const Node& n = nodes_[Index(node)];
    return {children_.data() + n.childBegin, children_.data() + n.childBegin + n.childCount};
  }
  int ChildCount(int node) const { return nodes_[Index(node)].childCount; }
  // Puts a child at `pos` from its parent's top-left corner on the axis, sized when `setSize`.
  void Place(int child, int axis, float pos, float size, bool setSize);
  // A scratch list for a group placing its children (not used while sizes are asked).
  std::vector<float>& sizes() { return sizes_; }
  // Set while a pass runs: a layout asked for inside one makes a pass of its own.
  bool busy = false;

 private:
  struct Node {
    RectTransform* rect = nullptr;
    int parent = -1;
    // The first of each kind, when live (what a preferred size asks).
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Text* text = nullptr;
    Vector2 scale{1, 1};  // the transform's local scale, which a layout leaves alone
    int childBegin = 0, childCount = 0;
    // Remembered for the size stamp `*Stamp` (0: not yet).
    Vector2 size{0, 0};
    std::uint64_t sizeStamp = 0;
    float preferred[2] = {0, 0};
    std::uint64_t preferredStamp[2] = {0, 0};
    // A text's preferred width does not depend on any rectangle; its height on its width.
    float textWidth = 0, textHeight = 0, textHeightFor = 0;
    bool textWidthKnown = false, textHeightKnown = false;
  };
  static std::size_t Index(int node) { return static_cast<std::size_t>(node); }
  void Gather(const GameObject& g, int parent);
  // The size of the rectangle's parent as SetSizeWithCurrentAnchors reads it.
  Vector2 ParentSizeForFit(int node);
  void Write(float& field, float value, bool sizes);

  std::vector<Node> nodes_;
  std::vector<int> children_;
  std::vector<std::pair<int, const LayoutGroup*>> groups_;         // depth first
  std::vector<std::pair<int, const ContentSizeFitter*>> fitters_;  // children before parents
  std::vector<float> sizes_;
  bool rootParentKnown_ = false;  // the root's parent has a rectangle, outside the pass
  Vector2 rootParentSize_{0, 0};
  std::uint64_t stamp_ = 1;
  bool changed_ = false;
};

}  // namespace engine
