#pragma once

#include <map>
#include <string>

#include "engine/render/WorldText.hpp"
#include "game/toolkit/vfx/VFXBehavior.hpp"

namespace game {

// A floating combat number: shown in one of four looks, it drifts up, shrinks away and returns
// to its pool by itself.
class VFXFeedback : public VFXBehavior {
 public:
  enum class FeedbackType { Normal = 0, Critical = 1, Heal = 2, Regen = 3 };

  engine::Ref<engine::WorldText> feedbackNormal;
  engine::Ref<engine::WorldText> feedbackCritical;
  engine::Ref<engine::WorldText> feedbackHeal;
  engine::Ref<engine::WorldText> feedbackRegen;
  FeedbackType currentFeedback = FeedbackType::Normal;

  void Awake() override;

  void Setup(FeedbackType type, const std::string& feedback, float rangeX, float rangeY, float durationMoveUp,
             float durationDisappear);

 protected:
  void OnSpawn() override {}
  void OnDespawn() override {}

 private:
  void SetFeedback(FeedbackType type);
  void SetLabel(const std::string& feedback);
  engine::WorldText* GetCurrentFeedback() const;
  engine::Routine FloatAndReturn(float rangeX, float rangeY, float durationMoveUp, float durationDisappear);

  std::map<FeedbackType, engine::Ref<engine::WorldText>> feedbackObjects;
};

}  // namespace game
