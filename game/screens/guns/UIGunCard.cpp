/*
 * Draws one gun's card from its GunConfig and the player's state in GunsService. Setup stores the
 * config, fills the fixed parts and calls UpdateState, which redraws whatever depends on
 * ownership, level, equipment or price and runs again when the store's prices become known. Clicks
 * are not acted on here: Start turns them into OnCardClick and OnEquipClick for the subscribers.
 * Without a config from Setup, UpdateState does nothing.
 */
#include "game/screens/guns/UIGunCard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/screens/guns/UIGunScroll.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "services/Services.hpp"

namespace game {

namespace {

// Touches the object only on a real change, so repeated refreshes do not switch it needlessly.
void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
// The same for a component: its whole object is switched, not the component alone.
template <class T>
void ShowOf(const engine::Ref<T>& c, bool shown) {
  if (T* t = c.Get(); t && t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* l = t.Get()) l->text = text;
}

}  // namespace

std::string UIGunCard::CoinPrice(float price) { return "<sprite index=11>" + CurrenciesHelper::Format(price); }

std::string UIGunCard::PremiumPrice(const GunConfig& gun) {
  const services::StoreProduct* product = services::Services::Store().FindProduct(gun.productID);
  // Until the store knows the product, the gun's coin cost stands in; the OnPricesKnown refresh
  // then replaces it.
  if (!product) return CoinPrice(GunsService::GetGunCost(GunsService::GunClass(gun)));
  return product->LocalizedPriceString() + " <size=25>" + product->isoCurrencyCode + "</size>";
}

void UIGunCard::Start() {
  engine::Ref<UIGunCard> self(this);
  // Makes a listener for either event. It holds a handle, so a click that arrives after the card
  // is gone does nothing.
  auto raise = [self](bool equip) {
    return [self, equip] {
      if (UIGunCard* c = self.Get()) (equip ? c->OnEquipClick : c->OnCardClick).Raise();
    };
  };
  using Brightforge::InteractionType;
  if (auto* b = btnCard.Get()) b->AddListener(raise(false), InteractionType::ClickUp, false);
  if (auto* b = btnUpgrade.Get()) b->AddListener(raise(false), InteractionType::ClickUp, false);
  if (auto* b = btnBuy.Get()) b->AddListener(raise(false), InteractionType::ClickUp, false);
  if (auto* b = btnEquip.Get()) b->AddListener(raise(true), InteractionType::ClickUp, false);
  if (auto* b = btnCard.Get()) b->interactable = false;  // only the three buttons react
}

void UIGunCard::OnEnable() {
  // Kept through a disable and dropped in OnDestroy, so a hidden card still takes in prices that
  // arrive meanwhile.
  pricesKnown_ = StoreLink::OnPricesKnown.Subscribe([this] { UpdateState(); });
}

void UIGunCard::OnDestroy() { pricesKnown_.Reset(); }

void UIGunCard::Setup(const GunConfig& config, UIGunScroll& scroll) {
  // Only the address is kept: the config must outlive the card.
  gunConfig = &config;
  scroll_.Reset(&scroll);
  // Set before UpdateState, which resolves the gun's class from this name.
  weaponType.SelectedTypeName = config.gunType;
  Show(frameNormal, !config.isPremium);
  Show(framePremium, config.isPremium);
  SetText(txtName, config.title);
  if (engine::Image* i = icon.Get()) i->sprite = config.gunIcon;
  UpdateState();
}

void UIGunCard::UpdateState() {
  if (!gunConfig) return;
  const GunsService::Class gun = weaponType.SelectedType();
  int stage = 0;
  // Also fills `stage`, which the unlock text below uses.
  const bool canUpgrade = GunsService::CanUpgrade(gun, stage);
  const bool owned = GunsService::IsGunOwned(gun);
  const GunsService::Selector* equippedGun = GunsService::EquippedGun();
  // No equipped gun at all counts as not equipped.
  const bool equipped = equippedGun && equippedGun->SelectedTypeName == gunConfig->gunType;
  const int level = GunsService::GetGunLevel(gun);
  // A level of 0 is shown as 1.
  SetText(txtLevel, std::to_string(std::max(level, 1)));
  SetText(txtPower, CurrenciesHelper::Format(static_cast<float>(GunsService::GetGunPower(gun, level))));
  SetText(txtUpgrade, "Upgrade");
  SetText(txtBuy, gunConfig->isPremium ? PremiumPrice(*gunConfig) : CoinPrice(GunsService::GetGunCost(gun)));
  SetText(txtUnlockCondition, "Unlock At\nStage " + std::to_string(stage));
  engine::Image* frame = backgroundFrame.Get();
  // Ownership outranks the stage lock: an owned gun shows Upgrade and Equip even when canUpgrade
  // is false.
  if (owned) {
    Show(lockGradient, false);
    ShowOf(txtUnlockCondition, false);
    ShowOf(btnBuy, false);
    ShowOf(btnUpgrade, true);
    ShowOf(btnEquip, true);
    if (auto* b = btnEquip.Get()) {
      // The equipped gun keeps its button as a label that no longer reacts.
      b->interactable = !equipped;
      if (engine::Image* look = b->gameObject().GetComponent<engine::Image>())
        look->sprite = equipped ? backgroundEquippedButton : backgroundEquipButton;
    }
    SetText(txtEquip, equipped ? "EQUIPPED" : "EQUIP");
    if (frame) frame->sprite = equipped ? backgroundEquipped : backgroundEquip;
    return;
  }
  // For a gun not owned, canUpgrade decides between the two looks. If it is false with stage 5,
  // the card shows the gradient and "Unlock At Stage 5" without a buy button; if true, only the
  // buy button.
  Show(lockGradient, !canUpgrade);
  ShowOf(txtUnlockCondition, !canUpgrade);
  ShowOf(btnBuy, canUpgrade);
  ShowOf(btnUpgrade, false);
  ShowOf(btnEquip, false);
  if (frame) frame->sprite = backgroundEquip;
}

void UIGunCard::Notification(bool canNotify) { Show(notification, canNotify); }

bool UIGunCard::HasNotification() const {
  engine::GameObject* g = notification.Get();
  // The marker's own active flag is the only record of the state; a card without a marker reports
  // false.
  return g && g->activeSelf();
}

}  // namespace game
