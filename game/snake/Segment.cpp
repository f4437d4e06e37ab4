/*
 * Runs the hit points, death, structure and display of one part of the snake. Setup ties the part
 * to its controller and works out a body segment's hit points; from then on ModifyHealth clamps
 * them, shows the effects and calls Dies at zero. Dies reports the death, then either marks the
 * last segment or takes the body out of the snake's motor. Neighbours are found through the
 * controller, and commands for the whole segment are passed on to its scales, whose references are
 * tested before use.
 */
#include "game/snake/Segment.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/DifficultyHp.hpp"
#include "game/core/RunState.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/snake/SegmentTag.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeHeadSelector.hpp"
#include "game/snake/SnakeHealthConfig.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

namespace {

// The campaign's head for the saved stage level; the first head without a campaign.
int StagesHeadId() { return SnakeHeadSelector::stageHeadId ? SnakeHeadSelector::stageHeadId() : 0; }

// Read in both directions, so each type may appear under one name only.
const std::map<std::string, SegmentType>& NameTable() {
  static const std::map<std::string, SegmentType> table = {
      {"Basic", SegmentType::BODY_BASIC},
      {"Invulnerable", SegmentType::BODY_INVULNERABLE},
      {"Armored", SegmentType::BODY_ARMORED},
      {"Layer", SegmentType::BODY_LAYER},
      {"Regenerator", SegmentType::BODY_REGENERATOR},
      {"Healer", SegmentType::BODY_HEALER},
      {"Shielded", SegmentType::BODY_SHIELDED},
      {"Furious", SegmentType::BODY_FURIOUS},
      {"Explosive", SegmentType::BODY_EXPLOSIVE},
      {"Head", SegmentType::HEAD},
      {"Tail", SegmentType::TAIL},
  };
  return table;
}
}  // namespace

// An unknown name still sets `type`, to BODY_BASIC, and only the return value tells it from a real
// "Basic".
bool Segment::TryGetSegment(const std::string& str, SegmentType& type) {
  const auto& table = NameTable();
  auto it = table.find(str);
  type = it == table.end() ? SegmentType::BODY_BASIC : it->second;
  return it != table.end();
}

std::string Segment::TypeToString(SegmentType type) {
  for (const auto& [name, t] : NameTable())
    if (t == type) return name;
  // A type that is not in the table gives an empty string.
  return {};
}

void Segment::Start() {
  // The tag is optional: without a template, or with one that has no SegmentTag, segmentTag_ stays
  // empty and CloseTag does nothing.
  if (!segmentTagPrefab) return;
  engine::GameObject* made = world().Service<engine::TemplateRegistry>().Instantiate(segmentTagPrefab, &transform());
  SegmentTag* tag = made ? made->GetComponentInChildren<SegmentTag>(true) : nullptr;
  if (!tag) {
    if (made) engine::Log::Error("Segment: pin template '", segmentTagPrefab.name(), "' has no SegmentTag");
    return;
  }
  segmentTag_.Reset(tag);
  tag->Setup(this, transform().position() + 2.0f * engine::Up());
}

void Segment::OnEnable() {
  ListenWhileEnabled(GameManager::OnPlayerDeath(), &Segment::DisableHealth);
  ListenWhileEnabled(GameManager::OnPlayerRevived(), &Segment::EnableHealth);
}

LevelMulti Segment::GetLevelMulti() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetLevelMultipliers() : LevelMulti{};
}

float Segment::HpWithDifficulty() const {
  return DifficultyHp::WithDifficulty(static_cast<float>(BaseHp()), GetLevelMulti().difficulty);
}

// Worked out anew on each call, so a changed level or stage multiplier counts at once. The stage's
// factor is picked by the segment's id; it is 1 without a stage or list, and 0 for an empty list.
float Segment::TotalHp() const {
  float m = 1;
  StageManager* sm = StageManager::Instance();
  if (Stage* stage = sm ? sm->stage() : nullptr)
    if (const std::vector<float>* list = stage->GetSegmentsHpMultiplier())
      m = list->empty() ? 0.0f : Brightforge::Helpers::Helpers::GetLoopedElement(*list, myId_);
  return DifficultyHp::Total(HpWithDifficulty(), GetLevelMulti().hpIncrement, m);
}

// Neither clamps nor checks for death; callers pass a value already in range.
void Segment::SetCurrentHP(float value) {
  currentHp = value;
  if (engine::WorldText* t = hpText.Get()) t->text = HealthHelper::Format(value);
}

void Segment::ModifyHealth(float amount, TypeFeedback typeFeedback) {
  ModifyHealth(amount, typeFeedback, TypeDamage::Default);
}

void Segment::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
}

// The shorter overloads all end here, so an override of this one sees their calls too.
void Segment::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage /*typeDamage*/,
                           const engine::TemplateRef* customPopUp) {
  if (IsEdge()) return;
  // A heal never brings a dead segment back.
  if (isDead && amount > 0) return;
  CloseTag();
  const float a = currentHp + amount;
  // With 30 of 100 points, a hit of -50 gives -20, held at 0, and a heal of 90 gives 120, held at
  // 100. The effects below still get the full amount, not the part that counted.
  SetCurrentHP(std::max(std::min(a, TotalHp()), 0.0f));
  HitEffect(amount, typeFeedback, customPopUp);
  if (currentHp <= 0) Dies();
}

// The head has nothing in front, so it passes the hit backwards; every other part passes it
// forwards. A segment right behind the head finds an edge there, and the hit is dropped.
void Segment::HitAdjacent(int amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  Segment* target = nullptr;
  if (type_ == SegmentType::HEAD)
    target = BackSegment();
  else
    target = FrontSegment();
  if (target && !target->IsDead() && !target->IsEdge())
    target->ModifyHealth(static_cast<float>(amount), typeFeedback, typeDamage);
}

void Segment::SoundEffect(bool isCritical) {
  // One hit sound at a time across the whole snake.
  if (!RunState::PassGate(&RunState::EffectGates::segmentHitSound, static_cast<int>(audioDelay * 1000) / 1000.0))
    return;
  SnakeAudio::PlaySFX(GetAudio(isCritical), SnakeAudio::kVolume);
}

void Segment::HitEffectSubSegment(SubSegment* /*seg*/, bool isCritical) { SoundEffect(isCritical); }

void Segment::HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* /*customPopUp*/) {
  if (amount < 0)
    for (const auto& sub : subSegments_)
      if (SubSegment* s = sub.Get())
        if (SnakeAnimations* a = s->snakeAnimations()) a->DamageAnimation();
  HealEffect(typeFeedback);
  // Raised before the display check, so listeners hear of the change even while the snake's UI is
  // off.
  OnHitShown.Raise(amount, typeFeedback);
  SnakeController* controller = GetSnakeController();
  if (!controller || !controller->uiEnabled) return;
  hitNumbers_.Show(
      vfxFeedbackDamage.Get(), transform().position(),
      typeFeedback == TypeFeedback::Critical ? VFXFeedback::FeedbackType::Critical : VFXFeedback::FeedbackType::Normal,
      HealthHelper::Format(amount), rangeX, rangeY, durationMoveUp, durationDisappear);
}

void Segment::HealEffect(TypeFeedback typeFeedback) {
  if (typeFeedback != TypeFeedback::Heal) return;
  if (engine::ParticleSystem* p = vfxHeal.Get()) {
    // Stopping first restarts the particles when a second heal comes while they still play.
    p->Stop();
    p->Play();
  }
  for (const auto& sub : subSegments_)
    if (SubSegment* s = sub.Get())
      if (SnakeAnimations* a = s->snakeAnimations()) a->HealAnimation();
}

// The part of dying that Dies and KillCheat share. GameManager is told before isDead is set, so
// whatever it reads from this segment during that call still shows it alive.
void Segment::DeathCommon() {
  SnakeAudio::PlaySFX(SnakeSfx::sfxSnakeSegmentDeath, SnakeAudio::kVolume);
  if (GameManager* gm = GameManager::Instance()) gm->SegmentDied();
  isDead = true;
  EffectSegmentDeath(&transform());
}

void Segment::Dies() {
  // Further hits on a dead segment come here again; this keeps the death from being counted and
  // rewarded twice.
  if (isDead) return;
  DeathCommon();
  CameraController::ShakeSegmentDeath(0);
  if (GameEventXPStatSO* channel = OnDropXP.Get())
    if (XPStatSO* xp = xpStatSO.Get()) {
      // The position travels inside the XP object, so it has to be written before the event is
      // raised.
      xp->positionSpawn = transform().position();
      channel->Raise(xp);
    }
  SnakeController* controller = GetSnakeController();
  // The last segment is only flagged and keeps its body active and on the path; the others leave
  // right away.
  if (controller && controller->CheckLastSegment())
    isLastSegmentDead = true;
  else
    DisableBody();
  // Ids count from 0, the reported numbers from 1.
  CustomEventsAdapt::ActionKillSegment(MyID() + 1);
  PlayerTracking::SendEvent(TrackEventType::killSegment, MyID() + 1, false);
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Segment_Death);
  if (GameManager* gm = GameManager::Instance()) gm->SetReached_Score(gm->Reached_Score() + 1);
}

void Segment::EffectSegmentDeath(engine::Transform* target) {
  if (target && vfxDeath) VFXManager::GetVFX(vfxDeath.Get(), target->position());
}

// Takes the material of the scale nearest the tail's front and shares it instead of copying it.
// The segment in front must already have its scales, or the tail keeps its own look.
void Segment::AdaptTailColor() {
  if (type_ != SegmentType::TAIL) return;
  engine::MeshRenderer* model = mesh.Get();
  Segment* front = FrontSegment();
  SubSegment* last = front ? front->LastSegment() : nullptr;
  engine::Renderer* look = last ? last->Renderer() : nullptr;
  if (model && look) model->SetSharedMaterial(look->sharedMaterial());
}

std::string SegmentInfo::ToString() const {
  // The number stands in when the type has no listed name.
  std::string name = std::to_string(static_cast<int>(type_));
  for (const auto& entry : CoilfireEnumNames(static_cast<SegmentType*>(nullptr)))
    if (entry.value == type_) name = entry.name;
  return "Type: " + name + " - BaseHP: " + std::to_string(baseHp_) + " - Scales: " + std::to_string(numberOfScales_);
}

void Segment::DisableBody() {
  if (!engine::Object::IsAlive(gameObject().Id()) || gameObject().IsPendingDestroy()) return;
  SnakeController* controller = GetSnakeController();
  SnakeMotor* motor = controller ? controller->Motor() : nullptr;
  // The path elements of the scales and of the segment itself are gathered first, so the motor
  // drops them in one call.
  std::vector<const MovablePathElement*> leaving;
  for (const auto& sub : subSegments_)
    if (SubSegment* s = sub.Get()) {
      s->gameObject().SetActive(false);
      leaving.push_back(s->MoveAlongPath());
    }
  gameObject().SetActive(false);
  leaving.push_back(MoveAlongPath());
  if (motor) motor->Remove(leaving);
}

// Kills without the XP drop, camera shake, tracking events, vibration and score that Dies adds.
void Segment::KillCheat() {
  if (IsEdge()) return;
  // Subtracting the largest float takes any hit points below zero, and the clamp makes that
  // exactly 0.
  SetCurrentHP(std::max(std::min(currentHp - std::numeric_limits<float>::max(), TotalHp()), 0.0f));
  HitEffect(-std::numeric_limits<float>::max(), TypeFeedback::Damage, nullptr);
  // The hit effect shows even on a dead segment, but the death is counted once.
  if (isDead) return;
  DeathCommon();
  SnakeController* controller = GetSnakeController();
  if (controller && controller->CheckLastSegment())
    isLastSegmentDead = true;
  else
    DisableBody();
}

// The type must be set beforehand, since it decides between the two halves of this method. The
// controller's body list should be complete too, because its size goes into the health
// calculation.
void Segment::Setup(int id, SnakeController* snakeController) {
  myId_ = id;
  snakeController_.Reset(snakeController);
  if (!IsEdge()) {
    anim_.Reset(GetComponent<engine::Animator>());
    const int total = snakeController ? static_cast<int>(snakeController->OnlyBodySegments().size()) : 0;
    const float speed = snakeController && snakeController->Motor() ? snakeController->Motor()->speed : 0;
    float distance = 0;
    if (SnakePath* path = snakeController ? snakeController->GetSnakePath() : nullptr) {
      // The distance is the path's entrance offset, plus the substage's own balance when the path
      // lies under one.
      distance = path->entranceOffset;
      if (Substage* sub = path->gameObject().GetComponentInParent<Substage>(true)) distance += sub->pathEntranceBalance;
    }
    SetBaseHp(Brightforge::Helpers::Helpers::RoundToInt(
        SnakeHealthConfig::CalcSnakeHealth(total, id, speed, distance, type_)));
    // Has to follow SetBaseHp, and myId_ must already be set: TotalHp reads both.
    SetCurrentHP(TotalHp());
    return;
  }
  if (type_ == SegmentType::HEAD)
    if (SnakeHeadSelector* selector = gameObject().GetComponentInChildren<SnakeHeadSelector>(true))
      selector->EnableHead(StagesHeadId());
  // The head's chosen model is the active one.
  engine::Animator* shown = gameObject().GetComponentInChildren<engine::Animator>();
  anim_.Reset(shown ? shown : gameObject().GetComponentInChildren<engine::Animator>(true));
  if (engine::Animator* a = anim_.Get()) a->SetBool("IsMoving", true);
}

void Segment::AddSubSegment(SubSegment* sub) { subSegments_.emplace_back(sub); }

void Segment::ReverseSubSegments() { std::reverse(subSegments_.begin(), subSegments_.end()); }

// Numbers the scales downwards along the list: with four scales the first gets 3 and the last 0.
void Segment::ConfigGradient() {
  const int n = static_cast<int>(subSegments_.size());
  for (int k = 0; k < n; ++k)
    if (SubSegment* s = subSegments_[static_cast<std::size_t>(k)].Get()) s->SetGradient(n - 1 - k);
}

SubSegment* Segment::LastSegment() const { return subSegments_.empty() ? nullptr : subSegments_.back().Get(); }

// The list runs from the back scale to the front one. With the first scale at 10 and the last at
// 12, the segment reaches from 9.75 to 12.
float Segment::FrontOffset() const {
  SubSegment* last = LastSegment();
  return last ? last->DistanceInPath() : Position() + 0.25f;
}

float Segment::BackOffset() const {
  SubSegment* first = subSegments_.empty() ? nullptr : subSegments_.front().Get();
  // Without a live first scale the segment's own path position is used.
  return first ? first->DistanceInPath() - 0.25f : Position();
}

void Segment::SetGoForward(bool value) {
  goForward = value;
  for (const auto& sub : subSegments_)
    if (SubSegment* s = sub.Get()) s->goForward = value;
}

void Segment::OnDestroy() {
  // A part gone before its snake leaves the snake's list at once.
  if (SnakeController* c = snakeController_.Get()) c->ForgetSegment(this);
}

// Searches the world when the reference is empty and keeps the result. FrontSegment and
// BackSegment do not search, so they give null until a controller is known.
SnakeController* Segment::GetSnakeController() {
  if (SnakeController* c = snakeController_.Get()) return c;
  SnakeController* found = world().FirstLive<SnakeController>();
  snakeController_.Reset(found);
  return found;
}

Segment* Segment::FrontSegment() {
  SnakeController* c = snakeController_.Get();
  return c ? c->GetNextSegment(this) : nullptr;
}

Segment* Segment::BackSegment() {
  SnakeController* c = snakeController_.Get();
  return c ? c->GetPreviousSegment(this) : nullptr;
}

void Segment::EnableUI(bool enable) {
  if (engine::WorldText* t = hpText.Get()) t->gameObject().SetActive(enable);
}

void Segment::DisableHealth() {
  // After game over the text is left as it is, here and in EnableHealth.
  if (hpText && !GameManager::IsGameOver()) hpText->gameObject().SetActive(false);
}

void Segment::EnableHealth() {
  SnakeController* c = snakeController_.Get();
  // A revive also respects uiEnabled, so it does not bring back text that the snake has switched
  // off.
  if (hpText && !GameManager::IsGameOver() && c && c->uiEnabled) hpText->gameObject().SetActive(true);
}

void Segment::CloseTag() {
  if (SegmentTag* tag = segmentTag_.Get()) tag->CloseTag();
}

void Segment::ChangeShaderVersion(bool version) {
  for (const auto& sub : subSegments_)
    if (SubSegment* s = sub.Get()) s->ChangeShaderVersion(version);
}

void Segment::RandomizeSegmentsType() {
  // Drawn once for the whole segment, so that its scales all get the same type.
  const int type = engine::Random::Range(0, 8);
  for (const auto& sub : subSegments_)
    if (SubSegment* s = sub.Get()) s->RandomizeType(type);
}

COILFIRE_REGISTER_CLASS(Segment, engine::Behaviour);

}  // namespace game
