#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/pool/ObjectPool.hpp"
#include "game/toolkit/vfx/VFXBehavior.hpp"

namespace game {

// Builds one effect pool per kind from its templates and trims idle pools. The pools belong to
// the live manager (the one created last): they and their objects go with it, and requests while
// no manager is alive answer nothing.
class VFXManager : public engine::Behaviour {
 public:
  using Pool = Brightforge::ObjectPool<VFXBehavior>;

  std::vector<engine::TemplateRef> vfxTemplates;
  bool activeShrink = true;
  float idleTimeBeforeShrink = 10;
  int shrinkAmount = 1;
  COILFIRE_FIELDS(VFXManager, vfxTemplates, activeShrink, idleTimeBeforeShrink, shrinkAmount)

  static constexpr float SHRINK_INTERVAL = 10;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  static VFXBehavior* GetVFX(const VFXTypeSO* type, const engine::Vector3& position,
                             const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));
  static void RegisterSceneVFX(VFXBehavior* vfx);

  // The live manager's pool of a kind, or nothing.
  static Pool* PoolOf(const VFXTypeSO* type);
  static VFXManager* Current();

 private:
  struct Entry {
    engine::Ref<VFXTypeSO> type;
    std::unique_ptr<Pool> pool;
  };

  void InitializePools();
  engine::Routine ShrinkLoop();
  Pool* Find(const VFXTypeSO* type);

  std::vector<Entry> vfxPools;
  // Pools replaced by a later template of the same kind: their copies stay, never handed out.
  std::vector<std::unique_ptr<Pool>> shadowed_;
};

}  // namespace game
