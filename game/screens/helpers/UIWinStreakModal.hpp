#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Animator;
class Slider;
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The win-streak window: the goal ("Win 3 stages") and, once the helper is earned, the content
// that says it fights in the next stage.
class UIWinStreakModal : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> contentDisabled, contentEnabled;
  engine::Ref<engine::Text> levelReachedText;
  engine::Ref<engine::Button> button;  // close
  engine::Ref<engine::Animator> animatorHelper;
  bool helperEnabled = false;

  void Start() override;
  void Update() override;

  void SetHelperEnabled(bool value) { helperEnabled = value; }
  void CloseModal();
  void SetText();
  void ChooseContent();
};

// The win-streak bar: a slider that eases towards the win count, with "{won}/{needed}".
class UIWinStreakBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> numbers;
  float count = 0;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
