/*
 * Drives the win-streak window and the streak bar, which both read their goal from
 * WinStreakConfig. The window derives its content from helperEnabled on each Update, so a caller
 * only has to set that flag; closing clears it. The bar keeps its own eased count and draws both
 * slider and text from it.
 */
#include "game/screens/helpers/UIWinStreakModal.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIWinStreakModal, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIWinStreakBar, engine::Behaviour);

namespace {

// Compares activeSelf first, so the window's per-frame calls reach SetActive only on a real
// change.
void Show(const engine::Ref<engine::RectTransform>& rect, bool shown) {
  if (engine::RectTransform* r = rect.Get())
    if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
}

int StreakMax() {
  const WinStreakConfig* config = WinStreakConfig::Instance();
  return config ? config->winStreakMax : 0;
}

}  // namespace

void UIWinStreakModal::Start() {
  SetText();
  engine::Ref<UIWinStreakModal> self(this);
  if (engine::Button* b = button.Get())
    b->onClick.Add([self] {
      if (UIWinStreakModal* m = self.Get()) m->CloseModal();
    });
}

void UIWinStreakModal::Update() { ChooseContent(); }

void UIWinStreakModal::SetText() {
  if (engine::Text* t = levelReachedText.Get()) t->text = "Win " + std::to_string(StreakMax()) + " stages";
}

void UIWinStreakModal::ChooseContent() {
  Show(contentDisabled, !helperEnabled);
  Show(contentEnabled, helperEnabled);
  if (engine::Animator* a = animatorHelper.Get()) a->SetBool("Enabled", helperEnabled);
}

void UIWinStreakModal::CloseModal() {
  helperEnabled = false;
  // Applied by hand before the object goes inactive, so the window does not keep the helper
  // content for its next opening.
  ChooseContent();
  gameObject().SetActive(false);
}

void UIWinStreakBar::OnEnable() {
  count = 0;
  if (engine::Slider* s = slider.Get()) {
    s->maxValue = static_cast<float>(StreakMax());
    s->SetValueWithoutNotify(0);
  }
}

void UIWinStreakBar::Update() {
  const WinStreakConfig* config = WinStreakConfig::Instance();
  const float target = config ? static_cast<float>(config->WinCountClamped()) : 0.0f;
  // Closes 4% of the gap per frame: with a target of 3, count runs 0, 0.12, 0.2352, and the
  // rounded text turns to 1 once count passes 0.5.
  count += (target - count) * 0.04f;
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(count);
  if (engine::Text* t = numbers.Get())
    t->text = std::to_string(Brightforge::Helpers::Helpers::RoundToInt(count)) + "/" + std::to_string(StreakMax());
}

}  // namespace game
