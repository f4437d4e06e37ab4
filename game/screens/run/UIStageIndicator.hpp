#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The row of substage dots: one row per substage count from two upward, one dot lit per
// substage started. A stage of one substage shows none.
class UIStageIndicator : public engine::Behaviour {
 public:
  // Element 0 serves stages of two substages, element 1 of three, and so on.
  std::vector<engine::Ref<engine::GameObject>> visualIndicators;
  engine::Ref<engine::GameObject> curIndicator;

  // Every descendant of the first child of the row in use, depth first.
  std::vector<engine::GameObject*> indicatorsPoints() const;

  void SetIndicator();
  void SetIndicator(int substagesAmount);
  void SetIndicatorPoint();
  void SetIndicatorPoint(int curStage);

  void OnEnable() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

  // Rows for stages of two to `maxSubstages` substages under `parent`.
  static UIStageIndicator* Build(engine::World& world, engine::GameObject& parent, int maxSubstages);

 private:
  void Init();
  engine::Subscription created_;
};

}  // namespace game
