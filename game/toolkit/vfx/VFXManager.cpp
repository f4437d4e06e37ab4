/*
 * Turns a list of effect templates into object pools and hands out effects by kind. Awake
 * publishes the manager as the live one and fills its pools; the static requests go through that
 * reference to a linear search, while a routine trims idle pools. GetVFX logs a missing manager or
 * pool, whereas PoolOf just answers null.
 */
#include "game/toolkit/vfx/VFXManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace game {

namespace {
engine::Ref<VFXManager>& LiveManager() {
  static engine::Ref<VFXManager> live;
  return live;
}
}  // namespace

VFXManager* VFXManager::Current() { return LiveManager().Get(); }

void VFXManager::Awake() {
  LiveManager().Reset(this);
  InitializePools();
}

void VFXManager::OnDestroy() {
  // A newer manager may already have taken over, so only the one still registered clears the
  // reference.
  if (LiveManager().Get() == this) LiveManager().Reset(nullptr);
}

void VFXManager::InitializePools() {
  vfxPools.clear();
  shadowed_.clear();
  for (const engine::TemplateRef& t : vfxTemplates) {
    // The kind and sizes are fields of the template's effect component: read them from a probe copy.
    engine::GameObject* probe = engine::Instantiate(t, &transform());
    if (!probe) continue;
    VFXBehavior* fx = probe->GetComponent<VFXBehavior>();
    VFXTypeSO* kind = fx ? fx->Type() : nullptr;
    const int initial = fx ? fx->Amount() : 0;
    const int cap = fx ? fx->MaximumSize() : 0;
    if (!fx) engine::Log::Warning("VFXManager: template '", t.name(), "' has no effect component on its root");
    // The component goes away with the probe, which is why the kind and both sizes are copied out
    // first.
    probe->world().DestroyImmediate(probe);
    if (!kind) continue;
    auto pool = std::make_unique<Pool>(t, initial, cap, &transform());
    pool->Initialize();
    if (Entry* same = [&]() -> Entry* {
          for (Entry& e : vfxPools)
            if (e.type.Get() == kind) return &e;
          return nullptr;
        }()) {
      // The old pool is moved out before the assignment below, which would otherwise destroy it.
      shadowed_.push_back(std::move(same->pool));
      same->pool = std::move(pool);
    } else {
      vfxPools.push_back(Entry{engine::Ref<VFXTypeSO>(kind), std::move(pool)});
    }
  }
  if (activeShrink) StartRoutine(ShrinkLoop());
}

engine::Routine VFXManager::ShrinkLoop() {
  for (;;) {
    // The wait comes before the first check, and a pool that turns idle enough just after a pass
    // waits nearly 10 seconds for the next one.
    co_await engine::WaitForSeconds(SHRINK_INTERVAL);
    for (Entry& e : vfxPools)
      if (e.pool->CanShrink(idleTimeBeforeShrink)) e.pool->Shrink(shrinkAmount);
  }
}

VFXManager::Pool* VFXManager::Find(const VFXTypeSO* type) {
  for (Entry& e : vfxPools)
    if (e.type.Get() == type) return e.pool.get();
  return nullptr;
}

VFXManager::Pool* VFXManager::PoolOf(const VFXTypeSO* type) {
  VFXManager* m = Current();
  return m && type ? m->Find(type) : nullptr;
}

VFXBehavior* VFXManager::GetVFX(const VFXTypeSO* type, const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
  if (!type) return nullptr;
  VFXManager* m = Current();
  if (!m) {
    engine::Log::Warning("VFXManager: no effect manager is alive; '", type->name(), "' plays nothing");
    return nullptr;
  }
  if (Pool* p = m->Find(type)) return p->Get(position, rotation);
  engine::Log::Warning("No pool found for type ", type->name(), " (VFXTypeSO).");
  return nullptr;
}

void VFXManager::RegisterSceneVFX(VFXBehavior* vfx) {
  // An effect that already has a pool keeps it; one whose kind has no pool is left alone without a
  // log entry.
  if (!vfx || vfx->Pool()) return;
  if (Pool* p = PoolOf(vfx->Type())) p->RegisterToPool(vfx, true);
}

COILFIRE_REGISTER_CLASS(VFXManager, engine::Behaviour);
COILFIRE_REGISTER_CLASS(VFXTypeSO, engine::Asset);

}  // namespace game
