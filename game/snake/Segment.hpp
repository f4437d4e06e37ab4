#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldText.hpp"
#include "game/snake/SegmentType.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/TypeDamage.hpp"
#include "game/snake/path/PathElement.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace game {

class SubSegment;
class SnakeController;
class SegmentTag;
class XPStatSO;
class GameEventXPStatSO;

// A segment kind's description: its type, base hit points and number of scales.
class SegmentInfo {
 public:
  SegmentInfo(SegmentType type, int baseHp, int numberOfScales)
      : type_(type), baseHp_(baseHp), numberOfScales_(numberOfScales) {}
  SegmentType Type() const { return type_; }
  int BaseHp() const { return baseHp_; }
  int NumberOfScales() const { return numberOfScales_; }
  std::string ToString() const;

 private:
  SegmentType type_;
  int baseHp_;
  int numberOfScales_;
};

// Every part of the snake: the head, the tail and each body segment. Body segments own hit
// points and die at zero; head and tail ignore damage and pass hits on through HitAdjacent.
class Segment : public engine::Behaviour {
 public:
  // Settings of the template.
  engine::Ref<engine::WorldText> hpText;
  engine::Ref<engine::ParticleSystem> vfxHeal;
  engine::AssetRef<GameEventXPStatSO> OnDropXP;
  engine::AssetRef<XPStatSO> xpStatSO;
  engine::AssetRef<VFXTypeSO> vfxFeedbackDamage;
  engine::AssetRef<VFXTypeSO> vfxDeath;
  // The tail's model (AdaptTailColor).
  engine::Ref<engine::MeshRenderer> mesh;
  engine::TemplateRef segmentTagPrefab;
  int sfxHit = SnakeSfx::sfxShotHit;
  int sfxCriticalHit = SnakeSfx::sfxShotHit;
  float audioDelay = 0.1f;
  float rangeX = 0.5f;
  float rangeY = 1.3f;
  float durationMoveUp = 0.5f;
  float durationDisappear = 0.5f;
  COILFIRE_FIELDS(Segment, OnDropXP, xpStatSO, vfxFeedbackDamage, vfxDeath, segmentTagPrefab, sfxHit, sfxCriticalHit,
                  audioDelay, rangeX, rangeY, durationMoveUp, durationDisappear)

  // Every change shown on this segment: the amount shown and how (the floating number's input).
  engine::Event<float, TypeFeedback> OnHitShown;

  static constexpr int SfxBaseHit = SnakeSfx::sfxShotHit;

  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Hit points.
  virtual int BaseHp() const { return baseHp_; }
  virtual void SetBaseHp(int value) { baseHp_ = value; }
  virtual float HpWithDifficulty() const;
  virtual float TotalHp() const;
  float CurrentHP() const { return currentHp; }
  void SetCurrentHP(float value);
  bool IsMaxHp() const { return currentHp >= TotalHp(); }
  LevelMulti GetLevelMulti() const;

  // Damage: a negative amount is a hit, a positive one a heal.
  virtual void ModifyHealth(float amount, TypeFeedback typeFeedback);
  virtual void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage);
  virtual void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage,
                            const engine::TemplateRef* customPopUp);
  void HitAdjacent(int amount, TypeFeedback typeFeedback, TypeDamage typeDamage);
  void SoundEffect(bool isCritical);
  void HitEffectSubSegment(SubSegment* seg, bool isCritical);
  virtual void HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* customPopUp);
  virtual void Dies();
  virtual void EffectSegmentDeath(engine::Transform* target);
  void DisableBody();
  void KillCheat();

  // Set-up and structure.
  void Setup(int id, SnakeController* snakeController);
  void AddSubSegment(SubSegment* sub);
  void ReverseSubSegments();
  void ConfigGradient();
  const std::vector<engine::Ref<SubSegment>>& SubSegments() const { return subSegments_; }
  SubSegment* LastSegment() const;

  MovablePathElement* MoveAlongPath() const { return moveAlongPath_.get(); }
  void SetMoveAlongPath(std::shared_ptr<MovablePathElement> element) { moveAlongPath_ = std::move(element); }
  float Position() const { return moveAlongPath_ ? moveAlongPath_->DistanceInPath() : 0; }
  float FrontOffset() const;
  float BackOffset() const;
  bool GoForward() const { return goForward; }
  void SetGoForward(bool value);

  SnakeController* GetSnakeController();
  Segment* FrontSegment();
  Segment* BackSegment();

  bool IsDead() const { return isDead; }
  bool IsLastSegmentDead() const { return isLastSegmentDead; }
  bool IsEdge() const { return type_ == SegmentType::HEAD || type_ == SegmentType::TAIL; }
  engine::Animator* Anim() const { return anim_.Get(); }
  int MyID() const { return myId_; }
  void SetMyID(int id) { myId_ = id; }
  SegmentType GetSegmentType() const { return type_; }
  void SetSegmentType(SegmentType type) { type_ = type; }
  VFXTypeSO* VfxDeath() const { return vfxDeath.Get(); }
  int SfxHit() const { return sfxHit; }
  int SfxCriticalHit() const { return sfxCriticalHit; }
  float AudioDelay() const { return audioDelay; }
  SegmentTag* Tag() const { return segmentTag_.Get(); }

  // Display.
  void EnableUI(bool enable);
  void DisableHealth();
  void EnableHealth();
  void CloseTag();
  // The tail takes the look of the last scale in front of it.
  void AdaptTailColor();

  // Names in snake definitions.
  static bool TryGetSegment(const std::string& str, SegmentType& type);
  static std::string TypeToString(SegmentType type);

  // Debug.
  void ChangeShaderVersion(bool version);
  void RandomizeSegmentsType();

  float currentHp = 0;
  bool isDead = false;
  bool isLastSegmentDead = false;
  bool goForward = true;

 protected:
  virtual int GetAudio(bool isCritical) const { return isCritical ? sfxCriticalHit : sfxHit; }
  void HealEffect(TypeFeedback typeFeedback);

 private:
  void DeathCommon();

  std::vector<engine::Ref<SubSegment>> subSegments_;
  // Shared with the snake's motor, which moves it.
  std::shared_ptr<MovablePathElement> moveAlongPath_;
  engine::Ref<SnakeController> snakeController_;
  engine::Ref<engine::Animator> anim_;
  engine::Ref<SegmentTag> segmentTag_;
  VFXFeedbackSlot hitNumbers_;
  SegmentType type_ = SegmentType::BODY_BASIC;
  int baseHp_ = 0;
  int myId_ = 0;
};

}  // namespace game
