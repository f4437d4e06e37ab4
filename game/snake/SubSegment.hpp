/*
 * Holds what one scale needs to be moved, hit and drawn: a path element shared with the motor,
 * references to its segment and animations, and its own material. The getters hand out plain
 * pointers that can be null, so callers must test them.
 */
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "game/snake/path/PathElement.hpp"

namespace game {

class Segment;
class SnakeAnimations;

// One of the eight collider-carrying scales of a body segment; weapons that strike it strike its
// segment.
class SubSegment : public engine::Behaviour {
 public:
  static constexpr float SIZE = 0.25f;

  engine::Ref<engine::ParticleSystem> vfxBreak;
  bool goForward = true;
  // Stays 0 until Awake looks up the real ID; writing the info vector before that would use the
  // wrong property.
  int infoPropertyID = 0;

  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void Start() override;

  void Setup(Segment* segment);
  void SetGradient(int indexGradient);
  void SetMaterial(int type);
  void RandomizeType(int type);
  void ChangeShaderVersion(bool version);
  void EffectBreakLayer();
  void EffectDamage();
  void TakeDamage(float damage);
  void HitEffect(bool isCritical);

  MovablePathElement* MoveAlongPath() const { return moveAlongPath_.get(); }
  void SetMoveAlongPath(std::shared_ptr<MovablePathElement> element) { moveAlongPath_ = std::move(element); }
  // Gives 0 both at the path's start and when no element is set; test MoveAlongPath() to tell the
  // two apart.
  float DistanceInPath() const { return moveAlongPath_ ? moveAlongPath_->DistanceInPath() : 0; }
  Segment* SegmentParent() const;
  SnakeAnimations* snakeAnimations() const;
  engine::Material* Material() const { return material_.get(); }
  engine::Renderer* Renderer() const { return renderer_.Get(); }

 private:
  void WriteInfo(float x, float y);

  // Shared with the snake's motor, which moves it.
  std::shared_ptr<MovablePathElement> moveAlongPath_;
  // Looked up through Get() at each use and tested for null, so the scale doesn't rely on its
  // segment being there.
  engine::Ref<Segment> segmentParent_;
  engine::Ref<SnakeAnimations> snakeAnimations_;
  engine::Ref<engine::Renderer> renderer_;
  // Null until Setup has cloned the renderer's material.
  engine::MaterialPtr material_;
};

}  // namespace game
