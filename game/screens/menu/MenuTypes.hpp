#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/core/RunState.hpp"

namespace engine {
class GameObject;
}

namespace game {

class UINavigationItem;

// The looks of a tab button.
enum class ButtonState { Normal = 0, Locked = 1, Unreachable = 2, Notification = 3, Selected = 4 };
COILFIRE_ENUM_NAMES(ButtonState, Normal, Locked, Unreachable, Notification, Selected)

// One look of a tab button.
struct StateButton {
  ButtonState state = ButtonState::Normal;
  engine::Vector3 positionIcon{0, 0, 0};  // x, y: the icon's anchored position
  engine::Vector3 scaleIcon{1, 1, 1};
  engine::Vector2 sizeBackground{200, 160};  // the button's preferred width and height
  engine::Vector3 sizeIcon{96, 96, 0};       // x, y: the icon's size
  std::string background;
  std::string icon;
  engine::Color colorBackground{1, 1, 1, 1};
  engine::Color colorTransformIcon{1, 1, 1, 1};
  bool titleEnable = true;
};

// One row of the menu's tab table: the tab, its screen (under a canvas, which is the tab's
// screen; the row's own rectangle is what slides) and its button.
struct TabInformation {
  MenuTab tab = MenuTab::None;
  engine::Ref<engine::GameObject> screen;
  engine::Ref<UINavigationItem> button;
};

}  // namespace game
