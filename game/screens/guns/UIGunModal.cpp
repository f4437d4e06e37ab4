/*
 * Runs the window for one gun at a time. OpenModal picks the gun, and SetGunStats redraws the
 * whole window from the services after each change. Upgrades and coin purchases first take the
 * price with CurrencyManager::RemoveCurrency and touch the gun only if that succeeds. A premium
 * purchase is merely started by OnBuyClick: the store's success event leads to PurchaseSuccessful,
 * which ends in the same AcquireGun as a coin purchase. The window listens for that event only
 * while it is enabled.
 */
#include "game/screens/guns/UIGunModal.hpp"

#include <algorithm>
#include <sstream>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/player/WeaponPrefab.hpp"
#include "game/screens/guns/UIGunCard.hpp"
#include "game/screens/menu/TutorialGates.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* l = t.Get()) l->text = text;
}
// Switches the component's whole object, so a hidden button takes its picture and label with it.
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
  if (T* t = c.Get(); t && t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}
void ShowObject(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// A number of the gun's weapon template; `fallback` when the template does not set it.
float TemplateValue(const std::string& gunType, const char* field, float fallback) {
  const WeaponPrefab* prefab = gunType.empty() ? nullptr : engine::Resources::Load<WeaponPrefab>(gunType);
  if (!prefab) return fallback;
  auto it = prefab->weapon.values.find(field);
  // A value that is not a number counts as not set.
  return it != prefab->weapon.values.end() && it->is_number() ? it->get<float>() : fallback;
}

// Binds a button to a method of the window. A button that is not set is skipped, and a click after
// the window is gone finds an empty handle and does nothing.
void OnClick(const engine::Ref<engine::Button>& button, UIGunModal& modal, void (UIGunModal::*action)()) {
  engine::Button* b = button.Get();
  if (!b) return;
  engine::Ref<UIGunModal> self(&modal);
  b->onClick.Add([self, action] {
    if (UIGunModal* m = self.Get()) (m->*action)();
  });
}

}  // namespace

void UIGunModal::Awake() {
  // An animator assigned beforehand wins over the one on this object.
  if (!anim) anim.Reset(gameObject().GetComponent<engine::Animator>());
  // Added here and not in OnEnable, which runs at each opening and would stack up listeners, so
  // that one click would buy or upgrade several times.
  OnClick(closeBtn, *this, &UIGunModal::CloseModal);
  OnClick(upgradeBtn, *this, &UIGunModal::OnUpgradeClick);
  OnClick(buyBtn, *this, &UIGunModal::OnBuyClick);
}

void UIGunModal::OnEnable() {
  // SetGunStats fills no next-level value for these three, so they stay hidden.
  Show(evolutionAttackRateTxt, false);
  Show(evolutionCritChanceTxt, false);
  Show(evolutionCritDamageTxt, false);
  SetGunStats();
  // Captures a bare this, so OnDisable has to drop the subscription.
  purchased_ = StoreLink::OnPurchaseSuccessful.Subscribe([this](const std::string& id) { PurchaseSuccessful(id); });
}

void UIGunModal::OnDisable() { purchased_.Reset(); }

bool UIGunModal::IsOpen() const { return gameObject().activeSelf(); }

void UIGunModal::OpenModal(const GunConfig& config) {
  gunConfig = &config;
  weaponType.SelectedTypeName = config.gunType;
  // An open window gets no new OnEnable and must be redrawn directly; a closed one is drawn by
  // OnEnable once activated. The gun has to be set before either.
  if (gameObject().activeSelf())
    SetGunStats();
  else
    gameObject().SetActive(true);
}

void UIGunModal::CloseModal() {
  // Hidden before the event, so its listeners already find IsOpen() false.
  gameObject().SetActive(false);
  OnModalClose.Raise();
}

void UIGunModal::SetGunStats() {
  if (!gunConfig) return;
  const GunsService::Class gun = weaponType.SelectedType();
  const bool isOwned = GunsService::IsGunOwned(gun);
  const bool isEquipped = isOwned && GunsService::IsGunEquipped(gun);
  int reachLevel = 0;
  // CanUpgrade also fills reachLevel, the stage named in the locked text.
  const bool needReachLevel = !GunsService::CanUpgrade(gun, reachLevel);
  const bool isMaxLevel = GunsService::IsGunMaxLevel(gun);
  const float cost = GunsService::GetGunCost(gun);
  const bool enoughCoins = CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, cost);
  const int ownedLevel = GunsService::GetGunLevel(gun);
  // A level of 0 reads "Level 1", while the lookups below use the unclamped ownedLevel.
  const int gunLevel = std::max(ownedLevel, 1);

  if (engine::Image* i = gunIcon.Get()) i->sprite = gunConfig->gunIcon;
  SetText(gunTitleTxt, gunConfig->title);
  SetText(gunLevelTxt, "Level " + std::to_string(gunLevel));
  ShowObject(equippedLabel, isEquipped);

  const float damage = TemplateValue(gunConfig->gunType, "damage", 0);
  SetText(damageTxt, CurrenciesHelper::Format(static_cast<float>(Brightforge::Helpers::Helpers::RoundToInt(
                         damage * GunsService::GetGunDamageMultiplier(gun)))));
  SetText(evolutionDamageTxt, CurrenciesHelper::Format(static_cast<float>(Brightforge::Helpers::Helpers::RoundToInt(
                                  damage * GunsService::GetGunDamageMultiplier(gun, ownedLevel)))));
  SetText(
      attackRateTxt,
      std::to_string(Brightforge::Helpers::Helpers::RoundToInt(TemplateValue(gunConfig->gunType, "attackRate", 1))));
  // The template holds a fraction: 0.15 is shown as "15%".
  SetText(critChanceTxt, std::to_string(Brightforge::Helpers::Helpers::RoundToInt(
                             TemplateValue(gunConfig->gunType, "criticalChance", 0) * 100)) +
                             "%");
  std::ostringstream crit;
  // The template holds the bonus on top of normal damage: 0.5 is shown as "1.5x", and an unset
  // value as "1x". The stream leaves out the trailing zeros that std::to_string would print.
  crit << TemplateValue(gunConfig->gunType, "criticalDamageMultiplier", 0) + 1 << "x";
  SetText(critDamageTxt, crit.str());
  SetText(powerTxt, CurrenciesHelper::Format(static_cast<float>(GunsService::GetGunPower(gun, ownedLevel))));
  SetText(evolutionPowerTxt,
          CurrenciesHelper::Format(static_cast<float>(GunsService::GetGunPower(gun, ownedLevel + 1))));
  // The next level's numbers appear only when the upgrade could be bought right now.
  const bool showNext = isOwned && !needReachLevel && enoughCoins && !isMaxLevel;
  Show(evolutionDamageTxt, showNext);
  Show(evolutionPowerTxt, showNext);

  // All three are hidden first and each branch below shows one, so a redraw leaves no button over
  // from the previous state.
  Show(upgradeBtn, false);
  Show(buyBtn, false);
  Show(lockedBtn, false);
  // Ignores an index that costsText does not have, so a window with fewer price labels still
  // works. Red marks a price the player cannot pay.
  auto price = [&](int index, const std::string& text, bool white) {
    if (index >= static_cast<int>(costsText.size())) return;
    if (engine::Text* t = costsText[index].Get()) {
      t->text = text;
      t->color = white ? kWhite : kRed;
    }
  };
  // Tested before the stage lock, so an owned gun at its top level reads "MAX LEVEL" even if
  // CanUpgrade refuses it.
  if (isMaxLevel && isOwned) {
    Show(lockedBtn, true);
    SetText(unlockAtTxt, "MAX LEVEL");
  } else if (needReachLevel) {
    // Applies to owned guns too: an upgrade can wait for a stage just as a purchase can.
    Show(lockedBtn, true);
    SetText(unlockAtTxt, "UNLOCKS AT\nSTAGE <color=#FECF00>" + std::to_string(reachLevel) + "</color>");
  } else if (isOwned) {
    Show(upgradeBtn, true);
    price(1, UIGunCard::CoinPrice(cost), enoughCoins);
  } else {
    Show(buyBtn, true);
    // A premium gun is paid for with money, so a low coin balance must not turn its price red.
    price(0, gunConfig->isPremium ? UIGunCard::PremiumPrice(*gunConfig) : UIGunCard::CoinPrice(cost),
          enoughCoins || gunConfig->isPremium);
  }
}

void UIGunModal::NotEnoughCoins() {
  // Until the store's tutorial gate is done the click has no effect and the window stays open;
  // after that the player is taken to the store tab.
  if (!TutorialGates::StoreDone()) return;
  if (UINavigationBar* bar = world().FirstLive<UINavigationBar>()) bar->UpdateScreen(MenuTab::Store);
  CloseModal();
  engine::Log::Info("Not enough coins!");
}

void UIGunModal::OnUpgradeClick() {
  if (!gunConfig) return;
  // This is the real check of the balance: the button stays usable under a red price. The cost is
  // read before UpgradeGun, as it may depend on the level.
  if (!CurrencyManager::RemoveCurrency(CurrencyType::Coins, GunsService::GetGunCost(weaponType))) {
    NotEnoughCoins();
    return;
  }
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Upgrade");
  // Reported before the upgrade, whereas the tracking event below carries the level read after it.
  VrokAnaliticsSource::Economy_GunUpgrade(weaponType);
  GunsService::UpgradeGun(weaponType);
  PlayerTracking::SendEvent(TrackEventType::clickUpgradeWeapon1, GunsService::GetGunLevel(weaponType));
  SetGunStats();
}

void UIGunModal::OnBuyClick() {
  if (!gunConfig) return;
  // No coins are taken and no gun is granted on this path; the window changes only when
  // PurchaseSuccessful is called. A purchase that cannot be started is just logged.
  if (gunConfig->isPremium) {
    // Sold for money: the store's purchase, granted through the shop once the store completes.
    if (!StoreLink::PurchaseWithMoney(gunConfig->productID))
      engine::Log::Warning("UIGunModal: the store could not start the purchase of \"", gunConfig->productID, "\"");
    return;
  }
  if (CurrencyManager::RemoveCurrency(CurrencyType::Coins, GunsService::GetGunCost(weaponType)))
    AcquireGun();
  else
    NotEnoughCoins();
}

// The common end of both ways to buy. The gun is equipped and the window redrawn whether or not it
// still had to be acquired here.
void UIGunModal::AcquireGun() {
  VrokAnaliticsSource::Economy_GunBuy(weaponType);
  // The shop's grant of a premium gun has made it the player's already: a second acquisition
  // would raise its level.
  if (!GunsService::IsGunOwned(weaponType)) GunsService::AcquireGun(weaponType);
  GunsService::EquipGun(weaponType);
  SetGunStats();
}

void UIGunModal::PurchaseSuccessful(const std::string& productId) {
  // The event carries the id of whichever product was bought, so other products are ignored. A gun
  // without a product id never matches.
  if (!gunConfig || gunConfig->productID.empty() || productId != gunConfig->productID) return;
  AcquireGun();
  PopupManager::ShowSimple(confirmationPopup, confirmationMessage, confirmationTitle);
}

}  // namespace game
