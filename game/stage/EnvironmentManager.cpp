/*
 * Replaces the scenery under one parent object with randomly scattered props and dresses the
 * ground and path to match. GenerateEnvironmentAsync destroys the previous scenery, chooses an
 * environment, yields once, then builds a front set and a side set. The chosen environment is kept
 * in environmentSelected_, which SetPathMaterial reads, so it has to be stored first. The side
 * set's EnvironmentChunks goes back to the caller, who can later clear one side through
 * DisableChunks.
 */
#include "game/stage/EnvironmentManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Environment, engine::Asset);

namespace {

// The three meshes are built on the first call and shared by all props; an unknown shape name
// falls back to the box.
engine::MeshPtr ShapeMesh(const std::string& shape) {
  static const engine::MeshPtr box = engine::Mesh::Box();
  static const engine::MeshPtr sphere = engine::Mesh::Sphere(0.5f, 12, 8);
  static const engine::MeshPtr cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 10);
  if (shape == "sphere") return sphere;
  if (shape == "cylinder") return cylinder;
  return box;
}

const EnvironmentVariation* PickRandom(const std::vector<EnvironmentVariation>& list) {
  if (list.empty()) return nullptr;
  // The integer range leaves out its upper bound, so the index stays below size(). The result
  // points into the list and is valid only while the list is unchanged.
  return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void Environment::OnLoaded() {
  auto check = [this](const std::vector<EnvironmentVariation>& list, const char* field) {
    if (list.empty())
      engine::Log::Warning("Environment '", name(), "': ", field, " is empty; no scenery of that kind is built");
  };
  check(frontVariations, "frontVariations");
  check(backVariationsLeft, "backVariationsLeft");
  check(backVariationsRight, "backVariationsRight");
  check(backVariationsMiddle, "backVariationsMiddle");
}

void EnvironmentChunks::DisableChunks(TypeSpline side) {
  // A side is cleared once: a repeated call returns here, so its particles do not play again.
  if (std::find(chunksDisabled.begin(), chunksDisabled.end(), side) != chunksDisabled.end()) return;
  std::vector<engine::Ref<engine::GameObject>>* chunks = nullptr;
  std::vector<engine::Ref<engine::ParticleSystem>>* particles = nullptr;
  bool exists = false;
  switch (side) {
    case TypeSpline::Left:
      chunks = &leftChunks, particles = &leftParticles, exists = hasLeft;
      break;
    case TypeSpline::Right:
      chunks = &rightChunks, particles = &rigthParticles, exists = hasRight;
      break;
    case TypeSpline::Middle:
      chunks = &middleChunks, particles = &middleParticles, exists = hasMiddle;
      break;
    default:
      return;
  }
  // A side without props is not recorded in chunksDisabled, so a later call for it is looked at
  // afresh.
  if (!exists) return;
  // Props are deactivated, not destroyed, and references whose object has gone are skipped.
  for (const auto& c : *chunks)
    if (engine::GameObject* g = c.Get()) g->SetActive(false);
  for (const auto& p : *particles)
    if (engine::ParticleSystem* ps = p.Get()) ps->Play();
  chunksDisabled.push_back(side);
}

// Needs a live envParent_, which it uses without a check; GenerateEnvironmentAsync makes sure of
// it before calling. The variation's own name wins over the fallback passed in.
engine::GameObject* EnvironmentManager::Build(const EnvironmentVariation& variation, const std::string& name) {
  engine::World& w = world();
  engine::GameObject* root =
      w.CreateGameObject(variation.name.empty() ? name : variation.name, &envParent_->transform());
  auto* chunks = root->AddComponent<EnvironmentChunks>();
  for (const PropScatter& scatter : variation.props) {
    const engine::MeshPtr mesh = ShapeMesh(scatter.shape);
    for (int i = 0; i < scatter.count; ++i) {
      engine::GameObject* prop = w.CreateGameObject(scatter.shape, &root->transform());
      const engine::Vector3 at(engine::Random::Range(scatter.min.x, scatter.max.x),
                               engine::Random::Range(scatter.min.y, scatter.max.y),
                               engine::Random::Range(scatter.min.z, scatter.max.z));
      const float size = engine::Random::Range(scatter.scaleMin, scatter.scaleMax);
      // Lifts the prop by half its y scale, so that a unit-high mesh centred on its origin stands
      // on the sampled point. With size 2 and height 3 the y scale is 6 and the lift is 3.
      prop->transform().SetPosition(at + engine::Vector3(0, size * scatter.height * 0.5f, 0));
      prop->transform().SetLocalScale(engine::Vector3(size, size * scatter.height, size));
      if (scatter.randomRotation) {
        // Quarter turns only: 0, 90, 180 or 270 degrees.
        const float turn = 90.0f * static_cast<float>(engine::Random::Range(0, 4));
        prop->transform().SetLocalEulerAngles(engine::Vector3(0, turn, 0));
      }
      prop->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
      // Each prop gets its own material because its shade is drawn separately; a shared one would
      // recolour the others.
      engine::MaterialPtr look = engine::Material::Create(nullptr, "Prop");
      const float shade = engine::Random::Range(0.85f, 1.15f);
      // Brightened channels are capped at 1: 0.9 × 1.15 gives 1.035 and becomes 1. Alpha is not
      // shaded.
      look->SetColor("_Color",
                     engine::Color(std::min(1.0f, scatter.color.r * shade), std::min(1.0f, scatter.color.g * shade),
                                   std::min(1.0f, scatter.color.b * shade), scatter.color.a));
      prop->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
      switch (scatter.side) {
        case TypeSpline::Left:
          chunks->leftChunks.emplace_back(prop), chunks->hasLeft = true;
          break;
        case TypeSpline::Right:
          chunks->rightChunks.emplace_back(prop), chunks->hasRight = true;
          break;
        case TypeSpline::Middle:
          chunks->middleChunks.emplace_back(prop), chunks->hasMiddle = true;
          break;
        // Props without one of the three sides go into no list, so DisableChunks never hides them.
        default:
          break;
      }
    }
  }
  return root;
}

engine::Task<EnvironmentChunks*> EnvironmentManager::GenerateEnvironmentAsync(TypeSpline typeSpline, Theme theme) {
  // Taken before the yield, because the manager may be destroyed while the task is suspended.
  engine::Ref<EnvironmentManager> self(this);
  if (!envParent_.Get()) {
    envParent_.Reset(world().CreateGameObject("Environment"));
  } else {
    // The parent is kept and reused; only its children from the previous generation are destroyed.
    for (engine::Transform* child : envParent_->transform().children()) world().Destroy(&child->gameObject());
  }
  Environment* chosen = nullptr;
  // The first loaded environment with the requested theme wins. Theme::None, or a theme without a
  // match, leaves the choice to the random draw below.
  if (theme != Theme::None)
    for (const auto& e : environments)
      if (e && e->GetTheme() == theme) {
        chosen = e.Get();
        break;
      }
  if (!chosen) {
    // Empty references are filtered out first, so the draw cannot land on one.
    std::vector<Environment*> live;
    for (const auto& e : environments)
      if (e) live.push_back(e.Get());
    if (!live.empty()) chosen = live[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
  }
  // Stored before the yield, so EnvironmentSelected answers with the new choice while the scenery
  // is still to be built. It becomes null when there is no environment to choose.
  environmentSelected_.Reset(chosen);

  co_await engine::Yield();
  // From here on members are reached through manager, which is null if the component went away
  // during the yield.
  EnvironmentManager* manager = self.Get();
  if (!manager || !chosen || !manager->envParent_.Get()) co_return nullptr;

  // Anything other than Left or Right, None included, takes the middle list.
  const std::vector<EnvironmentVariation>& sideList = typeSpline == TypeSpline::Left    ? chosen->backVariationsLeft
                                                      : typeSpline == TypeSpline::Right ? chosen->backVariationsRight
                                                                                        : chosen->backVariationsMiddle;
  if (const EnvironmentVariation* front = PickRandom(chosen->frontVariations)) manager->Build(*front, "Front");
  // Stays null when the side list is empty, so a null result can also come from a generation that
  // otherwise succeeded. The front set's chunks are not returned.
  EnvironmentChunks* chunks = nullptr;
  if (const EnvironmentVariation* back = PickRandom(sideList))
    chunks = manager->Build(*back, "Side")->GetComponent<EnvironmentChunks>();

  engine::MaterialAsset* ground = chosen->matGround.Get();
  if (ground) {
    // Both ground renderers share the asset's own material, unlike the path, which gets a copy.
    if (engine::MeshRenderer* r = manager->meshGround.Get()) r->SetSharedMaterial(ground->material());
    if (engine::MeshRenderer* r = manager->meshBackGround.Get()) r->SetSharedMaterial(ground->material());
  }
  manager->SetPathMaterial();
  // Raised last, when props, ground and path are already in place for the listeners.
  OnEnvironmentGenerated.Raise(chosen);
  co_return chunks;
}

// Follows the chain from the stage manager to the current substage's spline renderer and does
// nothing if a link is missing. Only the current substage's path is dressed.
void EnvironmentManager::SetPathMaterial() {
  StageManager* stages = StageManager::Instance();
  Stage* stage = stages ? stages->stage() : nullptr;
  Substage* sub = stage ? stage->CurrentSubstage() : nullptr;
  SnakePath* path = sub ? sub->Path() : nullptr;
  engine::SplineContainer* spline = path ? path->Spline() : nullptr;
  engine::MeshRenderer* renderer = spline ? spline->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  // A renderer was found, so stage cannot be null here. This only ever hides the path; nothing in
  // this method shows it again.
  if (stage->InvisiblePath()) renderer->SetEnabled(false);
  Environment* selected = environmentSelected_.Get();
  engine::MaterialAsset* mat = selected ? selected->matPath.Get() : nullptr;
  // A copy per path, so that one path's fade and reveal leave the others alone.
  if (mat && mat->material()) renderer->SetSharedMaterial(engine::Material::Clone(*mat->material()));
}

}  // namespace game
