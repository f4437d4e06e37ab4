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
  // Between Setup and the return to the pool.
  bool IsShowing() const { return showing_; }
  // Counts the Setups, so that a holder can tell its own showing from a later one of the pooled
  // object.
  unsigned ShowingId() const { return showingId_; }
  // Ends the number at once: its float stops and it goes back to its pool.
  void Retire();

 protected:
  void OnSpawn() override {}
  void OnDespawn() override {}

 private:
  void SetFeedback(FeedbackType type);
  void SetLabel(const std::string& feedback);
  engine::WorldText* GetCurrentFeedback() const;
  engine::Routine FloatAndReturn(float rangeX, float rangeY, float durationMoveUp, float durationDisappear);

  void ResetAndRelease();

  std::map<FeedbackType, engine::Ref<engine::WorldText>> feedbackObjects;
  bool showing_ = false;
  unsigned showingId_ = 0;
};

// The hit numbers of one target (a segment, a bat, a crate): a new number replaces the one still
// floating, so that hits close together never pile up into one unreadable string.
class VFXFeedbackSlot {
 public:
  // The number of the effect kind at the position, or nothing when the kind has no floating text.
  VFXFeedback* Show(const VFXTypeSO* kind, const engine::Vector3& position, VFXFeedback::FeedbackType type,
                    const std::string& text, float rangeX, float rangeY, float durationMoveUp, float durationDisappear);

 private:
  engine::Ref<VFXFeedback> showing_;
  unsigned showingId_ = 0;
};

}  // namespace game
