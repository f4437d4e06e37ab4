/*
 * Shows progress through a stage as a row of dots, choosing the row by the number of substages and
 * lighting a dot as each substage starts. Build prepares the rows in advance, all hidden. Start
 * picks the row at once if a stage exists, or else waits for the creation event. The row in use is
 * kept in curIndicator, and lighting a dot does nothing while that is empty.
 */
#include "game/screens/run/UIStageIndicator.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/ScreenBuild.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIStageIndicator, engine::Behaviour);

namespace {

Stage* CurrentStage() {
  StageManager* stages = StageManager::Instance();
  return stages ? stages->stage() : nullptr;
}

}  // namespace

// Gathered afresh on each call, since the row in use can change. The result is empty when no row
// is chosen or the row has no children.
std::vector<engine::GameObject*> UIStageIndicator::indicatorsPoints() const {
  std::vector<engine::GameObject*> points;
  engine::GameObject* row = curIndicator.Get();
  if (!row || row->transform().childCount() == 0) return points;
  for (engine::Transform* t : Brightforge::Helpers::Helpers::GetFamilyTree(row->transform().GetChild(0)))
    points.push_back(&t->gameObject());
  return points;
}

void UIStageIndicator::OnEnable() {
  // This can fire before Init has chosen a row; the call then finds curIndicator empty and does
  // nothing.
  ListenWhileEnabled(StageManager::OnSubstageStarted(), [this] { SetIndicatorPoint(); });
}

void UIStageIndicator::Start() {
  // If the stage already exists, its creation event may have passed, and waiting for it could
  // leave the dots hidden.
  if (CurrentStage()) {
    Init();
    return;
  }
  created_ = StageManager::OnStageCreated().Subscribe([this] { Init(); });
}

void UIStageIndicator::Init() {
  // Ends the wait for a stage, so later creation events do not run Init again. On the direct path
  // from Start there is no subscription to end.
  created_.Reset();
  SetIndicator();
  // The start of the current substage may have been announced before the row was chosen, so its
  // dot is lit here as well.
  SetIndicatorPoint();
}

void UIStageIndicator::SetIndicator() {
  Stage* stage = CurrentStage();
  // No stage counts as 0 substages, which hides every row.
  SetIndicator(stage ? static_cast<int>(stage->Substages().size()) : 0);
}

void UIStageIndicator::SetIndicator(int substagesAmount) {
  Debugger::Log("SetIndicator: " + std::to_string(substagesAmount), this);
  // A late event may arrive while this component is being destroyed; its rows are then left alone.
  if (IsPendingDestroy()) return;
  // All rows go off before one is chosen, so a change of count never leaves two rows showing.
  for (const auto& ref : visualIndicators)
    if (engine::GameObject* g = ref.Get()) g->SetActive(false);
  curIndicator = {};
  if (substagesAmount <= 1) return;
  // A stage of 2 substages uses element 0 and one of 4 uses element 2. The return above matters
  // here: a count of 1 would give -1, which wraps to a huge unsigned index.
  const auto index = static_cast<std::size_t>(substagesAmount - 2);
  if (index >= visualIndicators.size()) {
    engine::Log::Warning("UIStageIndicator: no row of dots for ", substagesAmount, " substages");
    return;
  }
  if (engine::GameObject* g = visualIndicators[index].Get()) {
    g->SetActive(true);
    curIndicator.Reset(g);
  }
}

void UIStageIndicator::SetIndicatorPoint() {
  Stage* stage = CurrentStage();
  if (stage) SetIndicatorPoint(stage->CurrentSubstageIndex());
}

// The index counts from zero, so 1 lights the second dot. A negative index, or one past the last
// dot, is ignored.
void UIStageIndicator::SetIndicatorPoint(int curStage) {
  if (!curIndicator || curStage < 0) return;
  const std::vector<engine::GameObject*> points = indicatorsPoints();
  // Started substages stay lit.
  if (curStage < static_cast<int>(points.size())) points[static_cast<std::size_t>(curStage)]->SetActive(true);
}

// A maximum below 2 yields a holder without rows.
UIStageIndicator* UIStageIndicator::Build(engine::World& world, engine::GameObject& parent, int maxSubstages) {
  engine::RectTransform* holder = ScreenBuild::Rect(world, parent, "StageIndicator", {400, 60}, {0, 0});
  auto* indicator = holder->gameObject().AddComponent<UIStageIndicator>();
  constexpr float kStep = 70;
  for (int count = 2; count <= maxSubstages; ++count) {
    engine::RectTransform* row =
        ScreenBuild::Rect(world, holder->gameObject(), std::to_string(count) + " Substages", {400, 60}, {0, 0});
    // First child: the lit dots, the points; second: the rings round them, drawn over.
    engine::RectTransform* points = ScreenBuild::Rect(world, row->gameObject(), "Points", {400, 60}, {0, 0});
    engine::RectTransform* track = ScreenBuild::Rect(world, row->gameObject(), "Track", {400, 60}, {0, 0});
    for (int i = 0; i < count; ++i) {
      // Centres the dots on the row: three stand at -70, 0 and 70, two at -35 and 35.
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kStep;
      auto* ring = ScreenBuild::Rect(world, track->gameObject(), "Ring", {48, 48}, {x, 0})
                       ->gameObject()
                       .AddComponent<engine::Image>();
      ring->sprite = "ring";
      ring->color = engine::Color(1, 1, 1, 0.9f);
      ring->raycastTarget = false;
      // Each point goes straight under the first child and has no children of its own, so its
      // place in indicatorsPoints equals i.
      engine::RectTransform* lit = ScreenBuild::Rect(world, points->gameObject(), "Point", {32, 32}, {x, 0});
      auto* dot = lit->gameObject().AddComponent<engine::Image>();
      dot->sprite = "Disc";
      dot->color = engine::Color(1, 0.78f, 0.24f, 1);
      dot->raycastTarget = false;
      lit->gameObject().SetActive(false);
    }
    row->gameObject().SetActive(false);
    // Rows are added in rising order of count, which the lookup by count minus 2 in SetIndicator
    // depends on.
    indicator->visualIndicators.emplace_back(&row->gameObject());
  }
  return indicator;
}

}  // namespace game
