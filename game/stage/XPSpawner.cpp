/*
 * Turns an XP drop into pooled orbs that spread into a ring, wait their turn and fly to the
 * player, paying out on arrival. The spawner listens to the drop channel while enabled and hands
 * each orb its ring point and index. An orb first runs a routine for the spread and the wait, then
 * a flag passes control to the per-frame update for the flight. It goes back to the pool on
 * arrival, or early when the game-over event fires.
 */
#include "game/stage/XPSpawner.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/events/GameEventSO.hpp"

namespace game {

COILFIRE_REGISTER_TEMPLATE("XPOrb", [](engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("XPOrb");
  root->transform().SetLocalScale(engine::Vector3(0.18f));
  // Mesh and material are static, so all orbs share them and a change to either shows on every
  // orb.
  static const engine::MeshPtr sphere = engine::Mesh::Sphere(0.5f, 8, 6);
  root->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere);
  static const engine::MaterialPtr look = [] {
    engine::MaterialPtr m = engine::Material::Create(nullptr, "XPOrb");
    m->SetColor("_Color", engine::Color(0.3f, 0.9f, 1.0f, 1));
    return m;
  }();
  root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
  root->AddComponent<XPOrb>();
  return root;
});

void XPOrb::Setup(engine::Transform* target, const engine::Vector3& ringPoint, int index, float orbXp) {
  targetCirclePosition = ringPoint;
  player.Reset(target ? &target->gameObject() : nullptr);
  xp = orbXp;
  gapDelay = moveGapDelay * static_cast<float>(index);
  order = index;
  // A pooled orb may carry state from its last use; clearing this keeps Update idle until Launch
  // has set up the flight.
  isMoving = false;
  StartRoutine(Launch());
}

engine::Routine XPOrb::Launch() {
  const engine::Vector3 p0 = transform().position();
  float time = 0;
  // With a formation time of zero the loop is skipped and the orb waits where it was dropped, not
  // on the ring.
  while (time < formationTime) {
    time += engine::Time::deltaTime();
    const float t = std::clamp(formationTime > 0 ? time / formationTime : 1.0f, 0.0f, 1.0f);
    transform().SetPosition(p0 + (targetCirclePosition - p0) * t);
    co_await engine::NextFrame();
  }
  // Orbs leave one after another: with a gap of 0.1, orb 0 waits 0.1 seconds and orb 3 waits 0.1 +
  // 0.3 = 0.4.
  co_await engine::WaitForSeconds(moveGapDelay + gapDelay);
  startPoint = transform().position();
  engine::GameObject* target = player.Get();
  // The player's position is read once, so later movement does not bend the flight. If the player
  // is gone, the orb curves back to its own start and still arrives.
  targetPosition = target ? target->transform().position() : startPoint;
  const float x = engine::Random::Range(-2.0f, 2.0f);
  const float z = engine::Random::Range(-2.0f, 2.0f);
  const float y = engine::Random::Range(1.0f, 3.0f);
  // The midpoint, shifted sideways at random and raised by 1 to 3, gives each orb its own arc.
  controlPoint = (startPoint + targetPosition) * 0.5f + engine::Vector3(x, y, z);
  isMoving = true;
  elapsedTime = 0;
}

void XPOrb::Update() {
  if (!isMoving || GameManager::IsPaused() || GameManager::IsEvolving()) return;
  elapsedTime += engine::Time::deltaTime();
  const float t = std::clamp(moveTime > 0 ? elapsedTime / moveTime : 1.0f, 0.0f, 1.0f);
  const float u = 1 - t;
  // A quadratic Bezier curve: halfway, the weights are 0.25 start, 0.5 control and 0.25 target. At
  // t = 1 the orb is exactly on the target.
  transform().SetPosition(u * u * startPoint + 2 * u * t * controlPoint + t * t * targetPosition);
  if (t < 1) return;
  // Comes before the return to the pool, because it still uses the orb's XP, index and position.
  Arrive();
  isMoving = false;
  ReturnToPool();
}

void XPOrb::Arrive() {
  if (GameManager* gm = GameManager::Instance()) gm->AddXP(xp * UpgradesService::GetMultiplier(UpgradeType::XP, 1));
  // Only the first orb of a drop shows the effect, so a drop of ten orbs shows it once; XP and
  // sounds come with every orb.
  if (order == 0 && vfxXPPlus) {
    engine::GameObject* at = player.Get();
    if (engine::GameObject* fx = engine::Instantiate(
            vfxXPPlus, at ? at->transform().position() : transform().position(), engine::Quaternion(1, 0, 0, 0)))
      world().Destroy(fx, 2);
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySFX(AudioType::sfxPlayerXPCollect, SoundManager::kVolume);
    sound->PlaySFX(AudioType::sfxPlayerCoinCollect, SoundManager::kVolume);
  }
  if (GameEventSO* arrived = OnOrbArrived.Get()) arrived->Raise(0);
}

void XPOrb::OnEnable() { ListenWhileEnabled(GameManager::OnGameOver(), &XPOrb::StageWon); }

void XPOrb::StageWon() {
  isMoving = false;
  // Without this a waiting Launch could still set isMoving on an orb that is already back in the
  // pool.
  StopAllRoutines();
  ReturnToPool();
}

void XPOrb::ReturnToPool() {
  // An orb that belongs to no pool is only switched off, not destroyed.
  if (GenericPool<XPOrb>* pool = pool_.Get())
    pool->Release(this);
  else
    gameObject().SetActive(false);
}

QueuePool<XPOrb>& XPSpawner::Pool() {
  // Built on first use, since either Start or a drop may ask for it first.
  if (!orbPool_) orbPool_ = std::make_unique<QueuePool<XPOrb>>(orbTemplate, orbInitialCount, &transform());
  return *orbPool_;
}

void XPSpawner::Start() { Pool().Init(); }

void XPSpawner::OnEnable() {
  if (GameEventXPStatSO* channel = OnDropXP.Get())
    channel->RegisterListener(Callback<XPStatSO*>(this, &XPSpawner::SpawnXP));
}

void XPSpawner::OnDisable() {
  // The callback is built anew from the same object and method as in OnEnable; the two must stay
  // matched for the listener to be removed.
  if (GameEventXPStatSO* channel = OnDropXP.Get())
    channel->UnregisterListener(Callback<XPStatSO*>(this, &XPSpawner::SpawnXP));
}

void XPSpawner::SpawnXP(XPStatSO* xpStat) {
  engine::GameObject* target = player.Get();
  if (!xpStat || !target) return;
  QueuePool<XPOrb>& pool = Pool();
  // A drop can arrive before Start has run, so the pool is prepared here as well.
  pool.Init();
  const engine::Vector3 at = xpStat->PositionSpawn();
  const int amount = xpStat->Amount();
  for (int i = 0; i < amount; ++i) {
    // Divides the full circle evenly: 4 orbs stand at 0, 90, 180 and 270 degrees. An amount of
    // zero or less never enters the loop, so there is no division by zero.
    const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / static_cast<float>(amount);
    const engine::Vector3 ring(at.x + std::cos(angle) * xpStat->Radius(), at.y + 2,
                               at.z + std::sin(angle) * xpStat->Radius());
    XPOrb* orb = pool.Get(at, engine::Quaternion(1, 0, 0, 0));
    // If the pool gives no orb, its place on the ring stays empty and the others keep their
    // spacing.
    if (!orb) continue;
    // Zero or less keeps the orb's own flight time.
    if (orbMoveTime > 0) orb->moveTime = orbMoveTime;
    orb->Setup(&target->transform(), ring, i, xpStat->XP());
  }
}

}  // namespace game
