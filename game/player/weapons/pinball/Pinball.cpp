/*
 * Moves a ball by its own direction and speed, and turns trigger contacts into damage, effects and
 * bounces. Setup arms the ball, Update moves and rolls it and counts its life, and the trigger
 * callbacks handle what it touches. A bounce off the snake's body changes the direction at once,
 * whereas obstacle normals are collected and resolved together in LateUpdate. The live flag gates
 * movement and new contacts, and End hands the ball back for reuse, with OnRelease wiping state
 * that Setup leaves alone.
 */
#include "game/player/weapons/pinball/Pinball.hpp"

#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Pinball, engine::Behaviour);

using engine::Vector3;
using Rules = PerkWeaponRules;

void Pinball::Awake() {
  // Each ball carries its own copy of the material, so that each shows its own colour.
  engine::GameObject* model = ball.Get();
  auto* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
  if (renderer && renderer->sharedMaterial()) {
    material_ = engine::Material::Clone(*renderer->sharedMaterial());
    renderer->SetSharedMaterial(material_);
  }
}

void Pinball::Setup(const Vector3& startPosition, const Vector3& direction, float speed, float damage, float lifetime,
                    bool ghost, int /*length*/) {
  transform().SetPosition(startPosition);
  direction_ = direction;
  speed_ = speed;
  lifetime_ = lifetime;
  damage_ = Brightforge::Helpers::Helpers::RoundToInt(damage);
  ghost_ = ghost;
  live_ = true;
  if (engine::GameObject* model = ball.Get()) {
    model->transform().SetRotation(glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 360.0f)), engine::Up()));
    if (material_ && !colors.empty())
      material_->SetColor("_Color",
                          colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))]);
  }
}

void Pinball::Update() {
  if (!live_) return;
  if (PerkWeaponRules::IsGameOver()) {
    End();
    return;
  }
  // Returning before the timer below means that a pause does not use up the ball's life.
  if (PerkWeaponRules::IsEvolving() || PerkWeaponRules::IsPaused()) return;
  const float dt = engine::Time::deltaTime();
  movement_ = direction_ * speed_ * dt;
  transform().SetPosition(transform().position() + movement_);
  BounceOffScreenEdges();
  if (engine::GameObject* model = ball.Get(); model && glm::dot(movement_, movement_) > 0) {
    const float radius = 0.5f * model->transform().localScale().x;
    model->transform().SetRotation(Rules::Roll(movement_, radius) * model->transform().rotation());
  }
  lifeTimer_ += dt;
  if (lifeTimer_ >= lifetime_) End();
}

void Pinball::BounceOffScreenEdges() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const Vector3 position = transform().position();
  // The screen's corners on the ball's own plane; a ray that misses the plane gives the origin.
  auto corner = [&](float x, float y) {
    const engine::Ray ray = camera->ViewportPointToRay(Vector3(x, y, 0));
    if (std::abs(ray.direction.y) < 1e-6f) return Vector3(0);
    // With the ray starting at height 10, the ball at 0.15 and a direction falling 0.985 per unit,
    // t is -9.85 / -0.985 = 10.
    const float t = (position.y - ray.origin.y) / ray.direction.y;
    return t < 0 ? Vector3(0) : ray.GetPoint(t);
  };
  const Vector3 corners[4] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  for (int i = 0; i < 4; ++i) {
    const Vector3& s = corners[i];
    const Vector3 d = Rules::Flat(corners[(i + 1) % 4] - s);
    // The edge turned by a quarter gives the side the ball belongs on. This relies on the order of
    // the corners above: listed the other way round, it would point off the screen. With inward
    // (0, 0, 1), a direction of (0.6, 0, -0.8) becomes (0.6, 0, 0.8).
    const Vector3 inward(-d.z, 0, d.x);
    // Only a ball beyond the edge that still heads outwards turns back: one that is already on
    // its way in must not be turned out again on the next frame.
    if (glm::dot(inward, position - s) < 0 && glm::dot(inward, direction_) < 0)
      direction_ = direction_ - 2 * glm::dot(inward, direction_) * inward;
  }
}

void Pinball::LateUpdate() {
  if (collisionNormals_.empty()) return;
  if (!ghost_) {
    // Obstacles touched together give one bounce off their combined normal: (1, 0, 0) and (0, 0,
    // 1) turn a ball heading (-1, 0, 0) to (0, 0, 1).
    Vector3 sum(0);
    for (const Vector3& n : collisionNormals_) sum += n;
    const Vector3 n = Rules::Normalized(sum);
    direction_ = direction_ - 2 * glm::dot(n, direction_) * n;
  }
  collisionNormals_.clear();
}

void Pinball::OnTriggerEnter(engine::Collider& other) {
  if (!live_) return;
  // The gunner stands where the balls start: they roll out through it.
  if (other.CompareTag("Player")) return;
  contacts_.Register(other);
  const VFXTypeSO* effect = vfxHitObstacle.Get();
  auto* damageable = other.CompareTag("Enemy") ? other.gameObject().GetComponent<IDamageable>() : nullptr;
  if (damageable) {
    damageable->TakeDamage(static_cast<float>(-damage_), false, false);
    effect = vfxHitNormal.Get();
  } else if (Segment* segment = contacts_.HitTest(other)) {
    SegmentContacts::SnakeDamage(*segment, static_cast<float>(damage_));
    if (!ghost_) contacts_.MarkHit(*segment);
    effect = vfxHitNormal.Get();
  }
  Rules::Effect(effect, transform().position());
  if (!ghost_) RegisterBounce(other);
}

void Pinball::RegisterBounce(engine::Collider& other) {
  if (auto* sub = other.gameObject().GetComponent<SubSegment>()) {
    // The body is a wall along the path: the share across it turns back.
    const Vector3 f = Rules::Flat(sub->transform().forward());
    // The part along the path is kept and the part across it flips: with f at (1, 0, 0), a
    // direction of (0.6, 0, 0.8) becomes (0.6, 0, -0.8).
    direction_ = 2 * glm::dot(f, direction_) * f - direction_;
    return;
  }
  const Vector3 position = transform().position();
  // This points from the ball towards the obstacle; the reflection in LateUpdate comes out the
  // same for either sign.
  collisionNormals_.push_back(Rules::Flat(other.ClosestPoint(position) - position));
}

void Pinball::OnTriggerExit(engine::Collider& other) { contacts_.Exit(other); }

void Pinball::End() {
  if (!live_) return;
  // Cleared before the release, so that a further call to End cannot hand the same ball back
  // twice.
  live_ = false;
  Rules::Effect(vfxDestroy.Get(), transform().position());
  Rules::Release(*this, pool_);
}

void Pinball::OnRelease() {
  live_ = false;
  contacts_.Clear();
  collisionNormals_.clear();
  // Setup does not reset the timer, so without this a reused ball would start at its old age.
  lifeTimer_ = 0;
}

}  // namespace game
