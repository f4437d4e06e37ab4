/*
 * Runs a weapon's attack clock and decides which perks it accepts. Update ticks the clock while
 * the run allows shooting, then calls the subclass's Attack and raises OnAttack. While enabled,
 * the weapon answers the perk draw through EvaluatePerk and applies a chosen perk through
 * ProcessPerk, which hands its skills to the skill handler. Both share the perk count and the
 * running group weights that Awake sets up, and the stats exist only after the first OnEnable.
 */
#include "game/player/weapons/WeaponBehaviour.hpp"

#include <algorithm>
#include <typeindex>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

using Brightforge::ModValue;
using Brightforge::ModValueExtensions;

// Compares by pointer, so a perk belongs to a group only if it is the very same object.
bool WeaponBehaviour::SkillWeightPair::Contains(const WeaponSkillPerk* perk) const {
  return std::any_of(perksGroup.begin(), perksGroup.end(), [perk](const auto& p) { return p.Get() == perk; });
}

// Constructor and destructor live here because the header only forward-declares SkillHandler, and
// the unique_ptr that owns it needs the complete type to delete it.
WeaponBehaviour::WeaponBehaviour() = default;
// The pipeline's callback captures this, so the entry must not outlive the weapon, even if
// OnDisable never ran.
WeaponBehaviour::~WeaponBehaviour() { PerksService::PerkEvaluatorPipeline.Remove(this); }

// Falls back to the weapon's own transform when no attack point is set or its object is gone.
engine::Transform& WeaponBehaviour::AttackPoint() {
  if (engine::GameObject* point = attackPoint_.Get()) return point->transform();
  return transform();
}

void WeaponBehaviour::SetAttackPoint(engine::Transform* point) {
  attackPoint_.Reset(point ? &point->gameObject() : nullptr);
}

bool WeaponBehaviour::StopShooting() {
  using H = WeaponRunHooks;
  if (H::isPaused ? H::isPaused() : GameManager::IsPaused()) return true;
  if (H::isGameOver ? H::isGameOver() : GameManager::IsGameOver()) return true;
  if (H::isEvolving ? H::isEvolving() : GameManager::IsEvolving()) return true;
  // A hook that is set has the last word, and the stage manager is then not asked.
  if (H::snakeEntranceDone) return !H::snakeEntranceDone();
  // Outside a stage (the menu, tools) nothing waits for an entrance.
  StageManager* stages = StageManager::Instance();
  return stages && !stages->SnakeEntranceDone();
}

void WeaponBehaviour::Awake() {
  currentSkillWeight_.clear();
  // The copies keep the groups and their order, but here maxWeight holds the weight taken so far,
  // starting from 0, instead of the cap. Groups added to skillsMaxWeight after this get no running
  // total.
  for (const SkillWeightPair& pair : skillsMaxWeight) currentSkillWeight_.push_back({"", pair.perksGroup, 0});
}

void WeaponBehaviour::OnEnable() {
  // Built once, since building them again on a later enable would throw away whatever the
  // ModValues hold by then. The lambdas capture this and read the base fields.
  if (!statsMade_) {
    statsMade_ = true;
    damage_ = ModValue([this] { return damage; }, ModValueExtensions::PerformStandardCalculation);
    critChance_ = ModValue([this] { return criticalChance; }, ModValueExtensions::PerformStandardCalculation);
    critDamageMultiplier_ =
        ModValue([this] { return criticalDamageMultiplier; }, ModValueExtensions::PerformStandardCalculation);
    attackRate_ = ModValue([this] { return attackRate; }, ModValueExtensions::PerformStandardCalculation);
  }
  const float upgrade = WeaponRunHooks::damageUpgradeMultiplier
                            ? WeaponRunHooks::damageUpgradeMultiplier()
                            : UpgradesService::GetMultiplier(UpgradeType::Damage, 1);
  damage_.SetModifier(ModValue::MOD_MULTIPLIER, upgrade);
  // Paired by hand: the perk tests call OnEnable and OnDisable directly, and a method listener
  // subscribes once however often it is added.
  PerksService::OnPerkChosen.AddListener(this, &WeaponBehaviour::ProcessPerk);
  PerksService::PerkEvaluatorPipeline.Add(this, [this](Perk* perk) { return EvaluatePerk(perk); });
}

void WeaponBehaviour::OnDisable() {
  PerksService::OnPerkChosen.RemoveListener(this, &WeaponBehaviour::ProcessPerk);
  PerksService::PerkEvaluatorPipeline.Remove(this);
}

float WeaponBehaviour::IntervalFor(float rate) {
  // Written as a negation so that NaN is caught along with zero and negative rates.
  if (!(rate > 0)) {
    engine::Log::Warning("Attack rate ", rate, " of ", engine::ClassRegistry::Instance().NameOf(*this),
                         " is not positive; using ", MIN_ATTACK_RATE, " attacks per second");
    rate = MIN_ATTACK_RATE;
  }
  // A rate of 4 gives 0.25 seconds. Positive rates below the minimum are raised without a warning,
  // so no interval exceeds 100 seconds.
  return 1.0f / std::max(rate, MIN_ATTACK_RATE);
}

void WeaponBehaviour::Update() {
  // Returning before Tick makes the clock stand still while shooting is stopped, so no attacks
  // pile up during a pause.
  if (StopShooting()) return;
  if (!attackTimer_) {
    attackTimer_.emplace(IntervalFor(attackRate_.TotalValue()), true);
    // Starts the clock full, so the first attack does not wait out a whole interval.
    attackTimer_->SetProgress(1);
  }
  if (!attackTimer_->Tick(engine::Time::deltaTime())) return;
  // The rate is read again only when an interval ends, so a change takes effect from the next one.
  attackTimer_->duration = IntervalFor(attackRate_.TotalValue());
  Attack();
  OnAttack.Raise();
}

SkillHandler* WeaponBehaviour::GetSkillHandler() {
  // A null result is not remembered, so each later request asks the factory again.
  if (!skillHandler_) skillHandler_ = SkillHandlerFactory::CreateHandler(*this);
  return skillHandler_.get();
}

// Dereferences skillHandler_, so it may only be called once a handler exists, as the typed
// GetSkillHandler makes sure.
void WeaponBehaviour::ReportWrongHandler(const std::type_info& asked) const {
  const engine::ClassInfo* askedInfo = engine::ClassRegistry::Instance().Find(std::type_index(asked));
  engine::Log::Error("Skill handler ", engine::ClassRegistry::Instance().NameOf(*skillHandler_), " is not of type ",
                     askedInfo ? askedInfo->name : std::string(asked.name()));
}

// The first group holding the perk counts. Zero means either that no group holds it or that no
// weight has been taken yet.
int WeaponBehaviour::GetPerkCurrentWeight(const WeaponSkillPerk* perk) const {
  for (const SkillWeightPair& pair : currentSkillWeight_)
    if (pair.Contains(perk)) return pair.maxWeight;
  return 0;
}

int WeaponBehaviour::GetPerkMaxWeight(const WeaponSkillPerk* perk) const {
  for (const SkillWeightPair& pair : skillsMaxWeight)
    if (pair.Contains(perk)) return pair.maxWeight;
  return 0;
}

// Compares registered class names, so a perk for a base class does not match a derived gun, and an
// unregistered weapon matches no perk.
bool WeaponBehaviour::IsExactClass(const Perk* perk) const {
  const auto* skillPerk = dynamic_cast<const WeaponSkillPerk*>(perk);
  if (!skillPerk) return false;
  const engine::ClassInfo* mine = engine::ClassRegistry::Instance().Find(std::type_index(typeid(*this)));
  return mine && skillPerk->weaponType.SelectedTypeName == mine->name;
}

// True lets the perk stay in the draw, so perks meant for other weapons pass. The perk budget
// comes before the group caps and applies to ungrouped perks too.
bool WeaponBehaviour::EvaluatePerk(Perk* perk) {
  if (!IsExactClass(perk)) return true;
  const auto* skillPerk = static_cast<const WeaponSkillPerk*>(perk);
  if (curPerksCount_ >= maxPerksCount) return false;
  const int current = GetPerkCurrentWeight(skillPerk);
  if (current == 0) return true;
  const int cap = GetPerkMaxWeight(skillPerk);
  if (cap == 0) return true;
  // Only the weight already taken is compared, not that of the offered perk. With a cap of 3, a
  // total of 2 still lets a perk of weight 2 through; the total is then 4 and the group is closed.
  if (current >= cap) {
    engine::Log::Info("Perk ", perk->name(), " has reached max weight");
    return false;
  }
  return true;
}

void WeaponBehaviour::ProcessPerk(Perk* perk) {
  if (!IsExactClass(perk)) return;
  auto* skillPerk = static_cast<WeaponSkillPerk*>(perk);
  // Counted before the handler is asked, so a perk uses up budget even when its skills are
  // skipped. The budget itself is not checked here; that is EvaluatePerk's part.
  curPerksCount_ += 1;
  SkillHandler* handler = GetSkillHandler();
  if (!handler) return;  // reported by the factory; nothing of the perk applies
  for (WeaponSkill* skill : skillPerk->skills())
    if (!handler->ApplySkill(skill)) engine::Log::Warning("Perk ", perk->name(), ": a skill was skipped");
  if (skillPerk->skillsWeigth <= 0) return;
  for (SkillWeightPair& pair : currentSkillWeight_)
    if (pair.Contains(skillPerk)) {
      pair.maxWeight += skillPerk->skillsWeigth;
      // Only the first matching group is charged, the same one GetPerkCurrentWeight reads.
      return;
    }
}

}  // namespace game
