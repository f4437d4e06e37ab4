#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "game/screens/guns/UIGunCard.hpp"
#include "game/toolkit/ui/LazyLoadingScroll.hpp"

namespace game {

class UIGunModal;

// The guns tab's list: a card per gun of the guns table, the red dots of what can be bought or
// upgraded, and the two gun windows (coin guns and premium guns).
class UIGunScroll : public Brightforge::LazyLoadingScroll<UIGunCard> {
 public:
  engine::Ref<UIGunModal> uiGunModal;
  engine::Ref<UIGunModal> uiGunModalPremium;
  std::vector<engine::Ref<UIGunCard>> weaponCards;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OpenGunModal(const GunConfig& gunConfig);
  void EquipGun(const GunConfig& gunConfig);
  // The red dots, five frames from now.
  void ValidateResources();
  void UpdateCards() { UpdateItems(); }
  void Scroll(int index) { ScrollToItem(index, true); }
  static const std::vector<GunConfig>& AllGuns() { return GunsService::AllGuns(); }
  UIGunModal* Modal() const { return uiGunModal.Get(); }
  UIGunModal* ModalPremium() const { return uiGunModalPremium.Get(); }

 protected:
  void InitializeItem(UIGunCard& card, int index) override;
  void UpdateItem(UIGunCard& card, int index) override;

 private:
  engine::Routine RefreshDots();
  void SubscribeModals();
  engine::Subscription currency_, modalClosed_, premiumClosed_;
};

}  // namespace game
