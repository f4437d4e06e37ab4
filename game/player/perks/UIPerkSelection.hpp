#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Button;
class Text;
class GameObject;
}  // namespace engine

namespace game {

class Perk;

// The level-up's perk choice in its plain form: up to three perks drawn at random from those the
// weapons accept, one button each (keys 1 to 3 pick too). A pick applies the perk and asks the
// run whether a further level is waiting; the panel closes when none is.
class UIPerkSelection : public Singleton<UIPerkSelection> {
 public:
  static constexpr int kOfferSize = 3;

  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Text>> labels;

  // Draws a new offer and shows it (an empty offer closes the choice at once).
  void GenerateSkills(bool isReroll);
  void Open();
  // Picks the offered perk at `index`; false when there is no such perk.
  bool Pick(int index);
  bool IsOpen() const { return open_; }
  const std::vector<Perk*>& Offer() const { return offer_; }

  // The panel, its three buttons and labels, under a canvas of its own.
  static UIPerkSelection* Build(engine::World& world);

  void OnAwake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Redraw();
  void Close();
  void Show(bool shown);

  std::vector<Perk*> offer_;
  bool open_ = false;
};

}  // namespace game
