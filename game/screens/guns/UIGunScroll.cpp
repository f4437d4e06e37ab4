/*
 * Fills a recycling list with gun cards and keeps their contents and red dots in step with
 * currency, equipping and the two windows. Currency changes refresh the dots, a closed window
 * refreshes the cards, and equipping does both. The click handlers hold weak-style references and
 * ask the card for its gun when they run.
 */
#include "game/screens/guns/UIGunScroll.hpp"

#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/screens/guns/UIGunModal.hpp"

namespace game {

void UIGunScroll::OnEnable() {
  currency_ = CurrencyManager::OnCurrencyUpdated.Subscribe([this] { ValidateResources(); });
  SubscribeModals();
}

void UIGunScroll::SubscribeModals() {
  if (UIGunModal* m = uiGunModal.Get()) modalClosed_ = m->OnModalClose.Subscribe([this] { UpdateCards(); });
  if (UIGunModal* m = uiGunModalPremium.Get()) premiumClosed_ = m->OnModalClose.Subscribe([this] { UpdateCards(); });
}

// The subscribed callbacks capture a bare this, so they are dropped before the base class tears
// the list down.
void UIGunScroll::OnDestroy() {
  currency_.Reset();
  modalClosed_.Reset();
  premiumClosed_.Reset();
  LazyLoadingScroll::OnDestroy();
}

void UIGunScroll::Start() {
  SubscribeModals();  // the windows are given after the list is made
  ScrollInitialize(static_cast<int>(AllGuns().size()));
  ValidateResources();
}

// Click handlers are added here and not in UpdateItem, which runs again on reuse and would stack a
// further handler each time.
void UIGunScroll::InitializeItem(UIGunCard& card, int index) {
  UpdateItem(card, index);
  engine::Ref<UIGunScroll> self(this);
  engine::Ref<UIGunCard> cardRef(&card);
  // Read at the click: a recycled card acts for the gun it shows now.
  (void)card.OnEquipClick.Add([self, cardRef] {
    if (self.Get() && cardRef.Get() && cardRef->GunConfigOf()) self->EquipGun(*cardRef->GunConfigOf());
  });
  (void)card.OnCardClick.Add([self, cardRef] {
    if (self.Get() && cardRef.Get() && cardRef->GunConfigOf()) self->OpenGunModal(*cardRef->GunConfigOf());
  });
  weaponCards.emplace_back(&card);
}

void UIGunScroll::UpdateItem(UIGunCard& card, int index) {
  const std::vector<GunConfig>& guns = AllGuns();
  // An index past the end of the table leaves the card as it was.
  if (index < static_cast<int>(guns.size())) card.Setup(guns[index], *this);
}

void UIGunScroll::OpenGunModal(const GunConfig& gunConfig) {
  // isPremium alone picks the window; the tracking event is sent even if that window is unset.
  if (UIGunModal* m = gunConfig.isPremium ? uiGunModalPremium.Get() : uiGunModal.Get()) m->OpenModal(gunConfig);
  PlayerTracking::SendEvent(TrackEventType::clickWeapon1, 0);
}

void UIGunScroll::EquipGun(const GunConfig& gunConfig) {
  GunsService::EquipGun(GunsService::GunClass(gunConfig));
  UpdateItems();
  ValidateResources();
}

void UIGunScroll::ValidateResources() { StartRoutine(RefreshDots()); }

engine::Routine UIGunScroll::RefreshDots() {
  // The cards are read after the wait, so one that was given another gun meanwhile gets the dot of
  // its present gun.
  co_await engine::WaitFrames(5);
  for (const engine::Ref<UIGunCard>& ref : weaponCards) {
    UIGunCard* card = ref.Get();
    const GunConfig* config = card ? card->GunConfigOf() : nullptr;
    if (!config) continue;
    card->Notification(GunsService::HasGunInteractAvailable(card->WeaponType().SelectedType(), *config));
  }
}

}  // namespace game
