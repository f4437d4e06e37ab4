#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/ModValue.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

class Perk;
class WeaponSkillPerk;
class SkillHandler;

// What a weapon reads of the run and of the upgrades: unset readers ask the game manager, the
// stage manager and the upgrades; tools and tests may put their own in place.
struct WeaponRunHooks {
  static inline std::function<bool()> isPaused;
  static inline std::function<bool()> isGameOver;
  static inline std::function<bool()> isEvolving;
  static inline std::function<bool()> snakeEntranceDone;
  // UpgradesService::GetMultiplier(Damage, 1).
  static inline std::function<float()> damageUpgradeMultiplier;
  static void Reset() {
    isPaused = isGameOver = isEvolving = snakeEntranceDone = nullptr;
    damageUpgradeMultiplier = nullptr;
  }
};

// The base of every weapon: modifiable stats, the attack clock, the perk budget with capped perk
// groups and the weapon's veto in the perk draw. Each gun is a class without namespace, so its
// full type name (what the guns record stores) is its class name.
class WeaponBehaviour : public engine::Behaviour {
 public:
  struct SkillWeightPair {
    std::string type;
    std::vector<engine::AssetRef<WeaponSkillPerk>> perksGroup;
    int maxWeight = 0;
    COILFIRE_FIELDS(SkillWeightPair, type, perksGroup, maxWeight)
    bool Contains(const WeaponSkillPerk* perk) const;
  };

  // An interval never shorter than this many attacks per second allows.
  static constexpr float MIN_ATTACK_RATE = 0.01f;

  WeaponBehaviour();
  ~WeaponBehaviour() override;

  float damage = 0;
  float criticalChance = 0;
  float criticalDamageMultiplier = 0;
  float attackRate = 1;
  int maxPerksCount = 6;
  std::vector<SkillWeightPair> skillsMaxWeight;
  COILFIRE_FIELDS(WeaponBehaviour, damage, criticalChance, criticalDamageMultiplier, attackRate, maxPerksCount,
                  skillsMaxWeight)

  engine::Transform& AttackPoint();
  void SetAttackPoint(engine::Transform* point);

  Brightforge::ModValue& Damage() { return damage_; }
  Brightforge::ModValue& AttackRate() { return attackRate_; }
  Brightforge::ModValue& CritChance() { return critChance_; }
  Brightforge::ModValue& CritDamageMultiplier() { return critDamageMultiplier_; }
  float BaseDamage() const { return damage; }
  float BaseAttackRate() const { return attackRate; }
  float BaseCriticalChance() const { return criticalChance; }
  float BaseCriticalDamageMultiplier() const { return criticalDamageMultiplier; }
  int MaxPerksCount() const { return maxPerksCount; }
  int CurPerksCount() const { return curPerksCount_; }
  void SetCurPerksCount(int value) { curPerksCount_ = value; }
  static bool StopShooting();

  engine::Event<> OnAttack;

  // Made through the skill factory on first request; null (logged) when the table has none.
  SkillHandler* GetSkillHandler();
  template <class THandler>
  THandler* GetSkillHandler() {
    SkillHandler* handler = GetSkillHandler();
    if (!handler) return nullptr;
    if (auto* typed = dynamic_cast<THandler*>(handler)) return typed;
    ReportWrongHandler(typeid(THandler));
    return nullptr;
  }

  int GetPerkCurrentWeight(const WeaponSkillPerk* perk) const;
  int GetPerkMaxWeight(const WeaponSkillPerk* perk) const;
  // This weapon's entry in the perk draw's veto pipeline.
  virtual bool EvaluatePerk(Perk* perk);
  // The chosen-perk listener (public so tests and tools can hand a perk directly).
  void ProcessPerk(Perk* perk);

  // The attack clock; absent until the first frame that may shoot.
  const std::optional<Brightforge::Timer>& attackTimer() const { return attackTimer_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual void Attack() = 0;
  bool IsExactClass(const Perk* perk) const;

 private:
  float IntervalFor(float rate);
  void ReportWrongHandler(const std::type_info& asked) const;

  engine::Ref<engine::GameObject> attackPoint_;  // the transform's object
  Brightforge::ModValue damage_;
  Brightforge::ModValue attackRate_;
  Brightforge::ModValue critChance_;
  Brightforge::ModValue critDamageMultiplier_;
  bool statsMade_ = false;
  int curPerksCount_ = 0;
  std::optional<Brightforge::Timer> attackTimer_;
  std::unique_ptr<SkillHandler> skillHandler_;
  std::vector<SkillWeightPair> currentSkillWeight_;
};

}  // namespace game
