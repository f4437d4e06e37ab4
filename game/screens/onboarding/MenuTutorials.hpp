#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Brightforge {
class ButtonBehaviour;
}

namespace game {

class OnboardingController;
class UIGunScroll;
class UINavigationBar;
class UINavigationItem;

// What the coded menu tutorials share: the pointing hand and the wait for one press of a button.
class MenuTutorial : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pointer;
  // Where the fingertip goes from the centre of the button it points at, in canvas units.
  engine::Vector3 pointerOffset{20, 30, 0};

  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;
  // Nothing without a hand; with timer <= 0 the hand is placed at once, else it glides there.
  void MovePointer(engine::Vector3 position, float timer);
  void PointAt(const engine::GameObject& target);
  // The fingertip's world position when pointing at the target.
  engine::Vector3 PointerTarget(const engine::GameObject& target) const;
  void HidePointer();

 protected:
  // The next click-up of the button after this call; a button gone (scene left) never answers.
  engine::detail::RoutineAwait WaitForPress(Brightforge::ButtonBehaviour* button);
  // The tutorials' blocker only lets the tap through once the data-driven tutorials have had their
  // start: a press before that would be lost to them.
  engine::detail::RoutineAwait WaitForDataTutorials();
  void SetBoarding(bool boarding);
  bool pressed_ = false;

 private:
  bool boarding_ = false;
};

// Leads the player to the character-upgrades tab the first time after its tutorial stage; the
// tab itself is taught by the data-driven "Upgrades" tutorial, whose completion ends this one.
class UpgradesOnboarding : public MenuTutorial {
 public:
  static constexpr const char* STARTED_KEY = "tutorialStarted";
  // Set once the tutorial has topped the wallet up: it never gives coins twice.
  static constexpr const char* COINS_GIVEN_KEY = "tutorialCoinsGiven";

  int levelTutorial = 2;  // 1-based
  engine::Ref<UINavigationItem> button;

  // The tutorial is due at the next menu load (the run's flag, false in a fresh world).
  static bool IsRunTutorial();
  static void SetRunTutorial(bool due);
  static bool OnboardStarted();
  static void SetOnboardStarted(bool started);
  static bool OnboardCompleted();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    OnDisable();
    MenuTutorial::OnDestroy();
  }

  void ValidateLevel(int tergetlevel);
  void LabelTutorial();
  // The tutorial runs at this menu load.
  bool IsDue() const;

 private:
  void OnLevelCompleted();
  void StartTutorial();
  engine::Routine RunTutorial();
  engine::Subscription menuLoaded_;
};

// Leads the player to the guns tab on its tutorial stage; the tab is locked before that stage and
// free after it.
class UIGunsOnboarding : public MenuTutorial {
 public:
  static constexpr const char* STARTED_KEY = "guns_onboard_started";

  int levelTutorial = 4;  // 1-based
  engine::Ref<UINavigationBar> _uINavigationBar;
  engine::Ref<UIGunScroll> _uIGuns;

  static bool OnboardStarted();
  static void SetOnboardStarted(bool started);
  static bool OnboardCompleted();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    OnDisable();
    MenuTutorial::OnDestroy();
  }

  void ValidateLevel();

 private:
  UINavigationBar* Bar();
  UIGunScroll* Guns();
  void SetLocks(bool locked);
  engine::Routine RunOnboard();
  engine::Subscription menuLoaded_;
};

// Leads the player to the Store tab from its stage on, until the free coins of the shop were
// claimed in the current window or the data-driven "Store" tutorial is completed.
class StoreOnboarding : public MenuTutorial {
 public:
  // Set only while the tutorial points at the tab: the data-driven "Store" tutorial starts on it.
  static constexpr const char* RUNNING_KEY = "store_onboard_running";

  int levelShowTutorial = 6;  // 1-based: after the win streak's stage
  engine::Ref<UINavigationItem> btnStore;

  static bool StoreOpened();
  static void SetStoreOpened(bool opened);
  static bool OnboardCompleted();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    OnDisable();
    MenuTutorial::OnDestroy();
  }

  void CheckTutorial();

 private:
  engine::Routine RunTutorial();
  void SetShopScroll(bool vertical);
  engine::Subscription menuLoaded_;
};

// Points at Play while the player is about to play the second stage.
class PlayAgainOnboarding : public MenuTutorial {
 public:
  engine::Ref<engine::Button> playAgainBtn;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    OnDisable();
    MenuTutorial::OnDestroy();
  }

  void Lab(const engine::GameObject& pos, engine::Vector3 offset, engine::Vector3 angle);

 private:
  engine::Routine RunHint();
  engine::Subscription menuLoaded_, playPressed_;
};

}  // namespace game
