#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace game {

// Base of every popup: a small modal panel made from a template.
class UIPopup : public engine::Behaviour {
 public:
  virtual void ClosePopup();
};

// A message with a title, and an action run after it closes.
class SimplePopup : public UIPopup {
 public:
  engine::Ref<engine::Text> txtCustomTitleMessage;
  engine::Ref<engine::Text> txtCustomMessage;
  std::function<void()> action;

  // An empty text keeps the template's.
  void Setup(const std::string& msg, const std::string& titleMsg, std::function<void()> closeAction);
  void ClosePopup() override;
};

// Keeps at most one popup on screen. A popup asked for while one is open waits its turn and opens
// when the open one closes.
class PopupManager : public Singleton<PopupManager> {
 public:
  static constexpr const char* NO_ADS_AVAILABLE = "noAdsAvailable";
  // The template of the "No ads available." message.
  std::string noAdsAvailable = "SimplePopup";

  UIPopup* CurrentPopup() const { return currentPopup.Get(); }
  int Waiting() const { return static_cast<int>(waiting_.size()); }

  // Opens a simple popup from `popupTemplate`, or queues it behind the open one.
  static void ShowSimple(const std::string& popupTemplate, const std::string& msg, const std::string& title,
                         std::function<void()> action = nullptr);
  // Called by a popup as it closes: the next one in line opens.
  void PopupClosed(UIPopup* popup);

  // The manager on a canvas of its own over the scene's screens, and the simple popup template.
  static PopupManager* Build(engine::World& world);

 protected:
  void OnAwake() override;

 private:
  struct Request {
    std::string popupTemplate;
    std::string msg;
    std::string title;
    std::function<void()> action;
  };
  void Open(Request request);

  engine::Ref<UIPopup> currentPopup;
  std::deque<Request> waiting_;
};

}  // namespace game
