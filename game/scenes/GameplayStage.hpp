#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/core/CameraController.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/stage/StagesProgression.hpp"

namespace engine {
class World;
}

namespace game {

class StagesProgression;
class Environment;
class GameEventXPStatSO;
class Perk;

COILFIRE_ENUM_NAMES(CameraType, None, Menu, Gameplay, EndGame, Segment, NextStage)

// One view of the camera rig as tuned in data.
struct CameraViewConfig {
  CameraType type = CameraType::None;
  engine::Vector3 position{0, 10, -10};
  engine::Vector3 lookAt{0, 0, 0};
  float fieldOfView = 60;
  COILFIRE_FIELDS(CameraViewConfig, type, position, lookAt, fieldOfView)
};

// What the "Gameplay" scene's stage side is made of: the campaign, the difficulty tables, the
// in-run level table, the themes, the camera rig and the orbs.
class GameplaySceneConfig : public engine::Asset {
 public:
  engine::AssetRef<StagesProgression> campaign;
  engine::AssetRef<StagesProgression> noBatsCampaign;
  std::vector<LevelMultiplierConfig> levelMultipliers;
  float levelUpEffectDuration = 1;
  std::vector<engine::AssetRef<Environment>> environments;
  engine::Vector3 gunnerPosition{0, 0, 0};
  float groundSize = 80;
  engine::Color groundColor{0.3f, 0.5f, 0.25f, 1};
  std::vector<CameraViewConfig> views;
  float cameraBlendTime = 1;
  engine::AssetRef<GameEventXPStatSO> dropChannel;
  int orbInitialCount = 20;
  float orbMoveTime = 1.2f;
  float substageOutDuration = 1;
  float substageInDuration = 1;
  std::vector<ObjectPair<Theme, engine::TemplateRef>> particlesPathByTheme;
  std::vector<ObjectPair<Theme, engine::TemplateRef>> particlesObstaclesByTheme;
  engine::TemplateRef obstaclesDestroyparticle;
  engine::TemplateRef vfxLevelUp;
  engine::TemplateRef vfxSegmentJoin;
  // The screen's tint while a furious segment's surge lasts.
  engine::Color furiousTint{1, 0.15f, 0.05f, 0.18f};
  // What the booster benchmark chooses on top of its pistol build.
  std::vector<engine::AssetRef<Perk>> perksBenchmark;
  COILFIRE_FIELDS(GameplaySceneConfig, campaign, noBatsCampaign, levelMultipliers, levelUpEffectDuration, environments,
                  gunnerPosition, groundSize, groundColor, views, cameraBlendTime, dropChannel, orbInitialCount,
                  orbMoveTime, substageOutDuration, substageInDuration, particlesPathByTheme, particlesObstaclesByTheme,
                  obstaclesDestroyparticle, vfxLevelUp, vfxSegmentJoin, furiousTint, perksBenchmark)
};

// The stage side of the "Gameplay" scene: the scene's builder calls Build after its own objects.
class GameplayStage {
 public:
  static constexpr const char* kConfigName = "GameplayScene";
  static void Build(engine::World& world);
};

}  // namespace game
