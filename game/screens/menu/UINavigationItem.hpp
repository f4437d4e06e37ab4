#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"
#include "game/screens/menu/MenuTypes.hpp"

namespace engine {
class Animator;
class GameObject;
class Image;
class LayoutElement;
class Text;
}  // namespace engine

namespace Brightforge {
class ButtonBehaviour;
}

namespace game {

class Onboarding;
class UINavigationBar;

// One tab button of the menu's bar: locked until its tutorial may start (or on its force-unlock
// stage and after), with a red dot and five looks.
class UINavigationItem : public engine::Behaviour {
 public:
  engine::AssetRef<Onboarding> onboarding;
  int stageForceUnlock = 0;  // 1-based stage from which the tab is never locked; 0: none
  engine::Ref<Brightforge::ButtonBehaviour> btnOpen;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> icon;
  std::string lockedIcon;
  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::LayoutElement> layoutElement;
  engine::Ref<engine::Animator> battleIconNotification;
  ButtonState stateTest = ButtonState::Normal;
  ButtonState currentState = ButtonState::Normal;
  std::vector<StateButton> stateButtons;

  // Raised after every tap of a tab button, also when the bar refused the change.
  static inline engine::Event<MenuTab> OnMenuChanged;

  void Init(UINavigationBar& bar, int index, MenuTab tab);
  void Start() override;
  bool WantsUpdate() const override { return false; }

  void Select();
  void Unselect();
  void Lock();
  void CheckLock();
  void Notification(bool canNotify);
  void OpenScreen();
  void VisualConfig(ButtonState state);
  void BattleAnimationActive(bool active);
  void SetState() { VisualConfig(stateTest); }

  int MyIndex() const { return myIndex; }
  MenuTab Tab() const { return tab; }
  Brightforge::ButtonBehaviour* BtnOpen() const { return btnOpen.Get(); }
  bool HasNotification() const;

 private:
  void SetInteractable(bool interactable);

  engine::Ref<UINavigationBar> navigationBar;
  int myIndex = 0;
  MenuTab tab = MenuTab::None;
  float lastAlphaShine = 0;
};

}  // namespace game
