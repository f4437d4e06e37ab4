#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/toolkit/pool/GenericPool.hpp"

namespace game {

class Segment;
class VFXTypeSO;

// Rules the five perk weapons share.
struct PerkWeaponRules {
  // The run's flags as the weapons read them (WeaponRunHooks first, else the game manager).
  static bool IsPaused();
  static bool IsEvolving();
  static bool IsGameOver();
  // The vector on the ground plane, of length 1, or zero when it is at most 1e-5 long.
  static engine::Vector3 Flat(const engine::Vector3& v);
  // v normalised, or zero when it is at most 1e-5 long.
  static engine::Vector3 Normalized(const engine::Vector3& v);
  // Turned about the world's vertical axis, in degrees.
  static engine::Vector3 TurnY(const engine::Vector3& v, float degrees);
  // Inside the main camera's view: viewport x and y strictly inside 0..1, in front of it.
  static bool IsObjectInView(const engine::Vector3& worldPosition);
  // A segment of the current snake drawn at random among those in view, or null.
  static Segment* RandomSegmentInView();
  // A pooled effect at the point, unturned.
  static void Effect(const VFXTypeSO* type, const engine::Vector3& position);
  // A turn about the world axis (up x movement) of a body rolling over the ground by `movement`.
  static engine::Quaternion Roll(const engine::Vector3& movement, float radius, float share = 1);

  // Back to its pool; destroyed when the pool is gone.
  template <class T>
  static void Release(T& pooled, const PoolRef<T>& pool) {
    if (GenericPool<T>* p = pool.Get())
      p->Release(&pooled);
    else
      pooled.world().Destroy(&pooled.gameObject());
  }
};

}  // namespace game
