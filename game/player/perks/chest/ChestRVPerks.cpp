/*
 * Hangs a chest above its resting place, drops it when the snake comes near and turns its
 * destruction into a perk. Start wires the breakable object, Update watches the snake and starts
 * the fall, and the death action leads to HandleDeath, which picks a perk for the equipped gun and
 * raises the run's chest event. A separate death listener plays the shrinking animation and
 * destroys the object. falling_, fell_ and broken_ only ever go from false to true, so a chest
 * falls once and pays out once.
 */
#include "game/player/perks/chest/ChestRVPerks.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/RunState.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/perks/chest/ChestConfig.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ChestRVPerks, engine::Behaviour);

using engine::Vector3;

namespace {
constexpr float kDieSeconds = 0.5f;
}  // namespace

void ChestRVPerks::Start() {
  const ChestConfig* config = ChestConfig::Instance();
  // The setting counts stages from 1, the current level from 0: with a setting of 5, levels 0 to 3
  // remove the chest and level 4 is the first to keep it.
  if (config && StagesProgression::CurrentStageLevel() < config->StartAtStageLevel() - 1) {
    world().Destroy(&gameObject());
    return;
  }
  // Saved before the chest is lifted below, as this is where the fall must end.
  initialPosition_ = transform().position();
  if (BreakableObject* b = breakableObject.Get()) {
    // The action holds a Ref instead of a bare this, so it does nothing once the chest is gone.
    b->SetDeathAction([self = engine::Ref<ChestRVPerks>(this)] {
      if (ChestRVPerks* c = self.Get()) c->HandleDeath();
    });
    Listen(b->OnDamage, &ChestRVPerks::DamageChest);
    Listen(b->OnDeath, &ChestRVPerks::ChestHaveNoLife);
  }
  transform().SetPosition(initialPosition_ + Vector3(0, UpwardsPosition, 0));
}

void ChestRVPerks::Update() {
  if (fell_ || broken_) return;
  if (engine::Camera* camera = engine::Camera::main()) {
    const Vector3 c = camera->transform().position();
    // Takes the camera's x and z but a height 2 above the chest, so the tilt doesn't depend on how
    // high the camera is.
    const Vector3 at(c.x, transform().position().y + 2, c.z);
    if (glm::length(at - transform().position()) > 1e-4f) transform().LookAt(at);
  }
  if (falling_) return;
  SnakePath* path = GetSnakePath();
  SnakeController* snake = path ? path->SpawnedSnake() : nullptr;
  // Without a path, or without a living snake on it, the chest keeps hanging and asks again next
  // frame.
  if (!snake || snake->IsDead()) return;
  if (snake->DistanceFromPlayer() >= pathDistanceToFall) return;
  StageManager* stages = StageManager::Instance();
  Stage* stage = stages ? stages->stage() : nullptr;
  // Checked only when the fall is due: on a stage that hides chests, it is removed instead of
  // dropped.
  if (stage && stage->HideChest()) {
    world().Destroy(&gameObject());
    return;
  }
  StartFalling(initialPosition_);
}

SnakePath* ChestRVPerks::GetSnakePath() {
  // The parents are searched once, even if no substage is found, since Update asks every frame
  // until the fall.
  if (!pathLooked_) {
    pathLooked_ = true;
    if (auto* substage = gameObject().GetComponentInParent<Substage>(true)) snakePath_.Reset(substage->Path());
  }
  return snakePath_.Get();
}

void ChestRVPerks::StartFalling(const Vector3& target) {
  if (falling_) return;
  falling_ = true;
  if (engine::Animator* a = chestAnimator.Get()) a->SetBool("Falling", true);
  engine::Ref<ChestRVPerks> self(this);
  // falling_ stays true after landing, which rules out a second fall; fell_ marks the landing and
  // also ends the turning towards the camera.
  engine::DOMove(transform(), target, fallingTime).SetEase(engine::Ease::OutQuart).OnComplete([self] {
    ChestRVPerks* c = self.Get();
    if (!c) return;
    if (engine::Animator* a = c->chestAnimator.Get()) a->SetBool("Falling", false);
    c->fell_ = true;
  });
}

void ChestRVPerks::DamageChest() {
  if (engine::Animator* a = chestAnimator.Get()) a->SetTrigger("Damage");
}

void ChestRVPerks::ChestHaveNoLife() {
  if (engine::Animator* a = chestAnimator.Get()) {
    a->SetBool("HasLife", false);
    a->SetTrigger("Damage");
  }
  StartRoutine(DieAnimation());
}

engine::Routine ChestRVPerks::DieAnimation() {
  // The chest bursts open and shrinks away, then goes.
  engine::DOScale(transform(), Vector3(0), kDieSeconds).SetEase(engine::Ease::InBack);
  // Waits as long as the scale tween lasts, so the object is destroyed when it has shrunk to
  // nothing.
  co_await engine::WaitForSeconds(kDieSeconds);
  OnDieAnimationComplete();
}

void ChestRVPerks::OnDieAnimationComplete() { world().Destroy(&gameObject()); }

void ChestRVPerks::HandleDeath() {
  // A repeated death report must not draw or raise a second perk.
  if (broken_) return;
  broken_ = true;
  Perk* perk = ChoosePerk();
  selectedPerk_.Reset(perk);
  if (!perk) return;  // nothing fits the equipped gun: the chest yields nothing
  SetPerkIcon();
  engine::WorldText* icon = iconPerk.Get();
  // Written before the event so that listeners can read where this chest's icon was, even after
  // the chest is destroyed. Without an icon the chest's own position serves.
  ChestIconPosition() = icon ? icon->transform().position() : transform().position();
  OnDeath().Raise(perk);
}

void ChestRVPerks::SetPerkIcon() {
  Perk* perk = selectedPerk_.Get();
  if (!perk) return;
  if (engine::WorldText* icon = iconPerk.Get()) {
    icon->text = perk->Title().empty() ? perk->ToString() : perk->Title();
    icon->gameObject().SetActive(true);
  }
  if (engine::MeshRenderer* frame = FramePerk.Get()) {
    const auto r = static_cast<std::size_t>(perk->GetRarity());
    // Colours are indexed by the rarity's number: with three colours, a rarity of 3 leaves the
    // frame's colour as it is, yet the frame is still shown.
    if (r < FramesToUse.size()) {
      engine::MaterialPropertyBlock block;
      block.SetColor("_Color", FramesToUse[r]);
      // The block tints this renderer alone; the material shared with other frames is untouched.
      frame->SetPropertyBlock(block);
    }
    frame->gameObject().SetActive(true);
  }
}

Perk* ChestRVPerks::ChoosePerk() {
  const GunsService::Selector* gun = GunsService::EquippedGun();
  return gun ? ChoosePerk(*gun) : nullptr;
}

// Walks the chest's own perks in random order and returns the first that converts for the weapon,
// so a perk that doesn't fit costs nothing but a further step. Perks that aren't weapon-skill
// perks are passed over. The shared fallback list is used only when none converts, and null means
// that failed too.
Perk* ChestRVPerks::ChoosePerk(const TypeSelector<WeaponBehaviour>& weapon) {
  std::vector<Perk*> order;
  for (const auto& p : perks) order.push_back(p.Get());
  Brightforge::Helpers::Helpers::Shuffle(order);
  for (Perk* p : order)
    if (auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(p))
      if (WeaponSkillPerk* converted = PerksService::ConvertToCompatiblePerk(skillPerk, weapon)) return converted;
  const std::vector<Perk*> safe = GetSafePerk(weapon);
  return safe.empty() ? nullptr : safe.front();
}

// Filters first and shuffles afterwards, so the front entry the caller takes is a random one among
// the perks that fit.
std::vector<Perk*> ChestRVPerks::GetSafePerk(const TypeSelector<WeaponBehaviour>& weapon) const {
  std::vector<Perk*> out;
  if (const ChestConfig* config = ChestConfig::Instance())
    for (Perk* p : config->GeralPerks())
      if (auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(p))
        if (WeaponSkillPerk* converted = PerksService::ConvertToCompatiblePerk(skillPerk, weapon))
          out.push_back(converted);
  Brightforge::Helpers::Helpers::Shuffle(out);
  return out;
}

// Returns a reference into the current run's state, so the assignment in HandleDeath writes there
// and a later chest overwrites it.
engine::Vector3& ChestRVPerks::ChestIconPosition() { return RunState::Current().chestIconPosition; }

engine::Event<Perk*>& ChestRVPerks::OnDeath() { return RunState::Current().onChestBroken; }

}  // namespace game
