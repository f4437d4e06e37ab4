#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class XPStatSO;
class GameEventXPStatSO;
class GameEventSO;

// An experience orb: forms on a ring above the drop, waits its turn, then flies a curve to the
// gunner and adds its experience there.
class XPOrb : public engine::Behaviour, public IPoolable<XPOrb> {
 public:
  float moveGapDelay = 0.1f;
  float moveTime = 5;
  float formationTime = 0.1f;
  engine::TemplateRef vfxXPPlus;
  engine::Ref<GameEventSO> OnOrbArrived;

  PoolRef<XPOrb> Pool() const override { return pool_; }
  void SetPool(PoolRef<XPOrb> pool) override { pool_ = pool; }
  void OnGet(GenericPool<XPOrb>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override {}
  void OnCreated() override {}

  void Setup(engine::Transform* player, const engine::Vector3& targetCirclePosition, int index, float xp);
  bool IsMoving() const { return isMoving; }
  int Order() const { return order; }

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Launch();
  void Arrive();
  void StageWon();
  void ReturnToPool();

  engine::Vector3 targetCirclePosition{0}, targetPosition{0}, startPoint{0}, controlPoint{0};
  bool isMoving = false;
  float elapsedTime = 0;
  engine::Ref<engine::GameObject> player;
  float xp = 0;
  float gapDelay = 0;
  int order = 0;
  PoolRef<XPOrb> pool_;
};

// Listens to the experience-drop channel and sends each drop's orbs to the gunner.
class XPSpawner : public engine::Behaviour {
 public:
  engine::TemplateRef orbTemplate{"XPOrb"};
  int orbInitialCount = 20;
  // The orbs' flight time; 0 keeps the template's.
  float orbMoveTime = 0;
  engine::Ref<engine::GameObject> player;
  engine::Ref<GameEventXPStatSO> OnDropXP;

  QueuePool<XPOrb>& Pool();
  void SpawnXP(XPStatSO* xpStat);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::unique_ptr<QueuePool<XPOrb>> orbPool_;
};

}  // namespace game
