#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

class Segment;

struct ViewOffset {
  float left = 0.1f;
  float right = 0.1f;
  float up = 0.1f;
  float down = 0.1f;
  COILFIRE_FIELDS(ViewOffset, left, right, up, down)
};

// The pin over the first segment of a kind the player meets; each kind is pinned once per saved game.
class SegmentTag : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pin;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 positionOffest{0, 0, 0};
  float timeToOpen = 0.2f;
  float timeToClose = 0.2f;
  ViewOffset viewOffset;
  COILFIRE_FIELDS(SegmentTag, positionOffest, timeToOpen, timeToClose, viewOffset)

  std::string segmentID;
  bool isOpen = false;

  // Where the kinds already pinned are kept; unset, the saved stage record's list and the save of
  // all progress (tests swap in their own).
  static inline std::function<std::vector<std::string>*()> seenSegments;
  static inline std::function<void()> saveAllProgress;

  void Setup(Segment* segment, const engine::Vector3& position);
  void CloseTag();
  Segment* segment() const;

  void Start() override;
  void Update() override;

 private:
  static std::vector<std::string>& SeenList();
  static void SaveSeen();
  bool InView() const;
  bool Seen() const;
  engine::Task<void> OpenAfter(float seconds);
  engine::Task<void> CloseAfter(float seconds);

  engine::Ref<Segment> segment_;
  bool opening_ = false;
};

}  // namespace game
