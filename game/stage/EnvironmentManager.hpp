#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

// Props scattered at random in a box: a shape, how many, their size range and colour. Props of a
// side set that stand where a path of `side` runs are cleared when such a path begins.
struct PropScatter {
  std::string shape = "box";  // "box", "sphere" or "cylinder"
  int count = 0;
  engine::Vector3 min{0, 0, 0};
  engine::Vector3 max{0, 0, 0};
  float scaleMin = 1;
  float scaleMax = 1;
  float height = 1;  // y scale relative to the size
  engine::Color color{1, 1, 1, 1};
  TypeSpline side = TypeSpline::None;
  bool randomRotation = true;
  COILFIRE_FIELDS(PropScatter, shape, count, min, max, scaleMin, scaleMax, height, color, side, randomRotation)
};

// One scenery variation: a named set of scatters (the code form of a scenery template).
struct EnvironmentVariation {
  std::string name;
  std::vector<PropScatter> props;
  COILFIRE_FIELDS(EnvironmentVariation, name, props)
};

// A theme's look: ground and path materials, fog colour and the scenery variations.
class Environment : public SingletonSO<Environment> {
 public:
  Theme theme = Theme::None;
  engine::AssetRef<engine::MaterialAsset> matGround;
  engine::AssetRef<engine::MaterialAsset> matPath;
  engine::Color colorFOG{1, 1, 1, 1};
  std::vector<EnvironmentVariation> frontVariations;
  std::vector<EnvironmentVariation> backVariationsLeft;
  std::vector<EnvironmentVariation> backVariationsRight;
  std::vector<EnvironmentVariation> backVariationsMiddle;
  COILFIRE_FIELDS(Environment, theme, matGround, matPath, colorFOG, frontVariations, backVariationsLeft,
                  backVariationsRight, backVariationsMiddle)

  // Empty variation lists are reported here; generation then skips that set.
  void OnLoaded() override;

  Theme GetTheme() const { return theme; }
  const engine::Color& ColorFOG() const { return colorFOG; }
};

// The side props of a generated scenery, cleared one side at a time by later substages.
class EnvironmentChunks : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> leftChunks, middleChunks, rightChunks;
  std::vector<engine::Ref<engine::ParticleSystem>> leftParticles, middleParticles, rigthParticles;
  std::vector<TypeSpline> chunksDisabled;
  // Sides whose prop array exists (a side set without props for a side has none).
  bool hasLeft = false, hasMiddle = false, hasRight = false;

  bool WantsUpdate() const override { return false; }
  void DisableChunks(TypeSpline splineType);
};

// Builds the themed scenery of each stage and dresses the current path.
class EnvironmentManager : public Singleton<EnvironmentManager> {
 public:
  static inline engine::Event<Environment*> OnEnvironmentGenerated;

  std::vector<engine::AssetRef<Environment>> environments;
  engine::Ref<engine::MeshRenderer> meshGround;
  engine::Ref<engine::MeshRenderer> meshBackGround;

  Environment* EnvironmentSelected() const { return environmentSelected_.Get(); }
  engine::GameObject* EnvParent() const { return envParent_.Get(); }

  engine::Task<EnvironmentChunks*> GenerateEnvironmentAsync(TypeSpline typeSpline, Theme theme);
  void SetPathMaterial();

 private:
  engine::GameObject* Build(const EnvironmentVariation& variation, const std::string& name);
  engine::Ref<engine::GameObject> envParent_;
  engine::Ref<Environment> environmentSelected_;
};

}  // namespace game
