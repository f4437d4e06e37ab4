#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class World;
}  // namespace engine

namespace game {

// A few seconds for the dead gunner: revive by a rewarded advert or by gems, or give up. Every
// showing starts afresh with the whole countdown.
class UIRevive : public engine::Behaviour {
 public:
  float timeToDecide = 5;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtReviveCost;
  engine::Ref<engine::Text> txtGems;
  engine::Ref<engine::Image> imgTimer;
  engine::Ref<engine::Button> btnReviveRV;
  engine::Ref<engine::Button> btnReviveGem;
  engine::Ref<engine::Button> btnCancel;
  engine::Ref<engine::GameObject> gemLabel;
  // Shown over the gem button for a moment when the gems are short; optional.
  engine::Ref<engine::GameObject> notEnoughtGemPopup;
  engine::Ref<engine::Slider> timeBar;
  engine::Event<> eventEnoughGems;
  engine::Event<> eventNotEnoughGems;
  float currentTime = 0;
  bool reviveRequested = false;
  COILFIRE_FIELDS(UIRevive, timeToDecide)

  void SetGems();
  void InitialSliderSettings();
  void SetText();
  void ReviveRV();
  void ReviveGems();
  void Defeat();
  void SoundResume();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static UIRevive* Build(engine::World& world, engine::GameObject& parent, const char* name);

 private:
  engine::Task<void> ShowShortGems();
  // The run is lost or revived from this showing: nothing more answers.
  bool decided_ = false;
};

}  // namespace game
