/*
 * Gives shop tests a world in which the real shop screen runs against local adverts, a local store
 * and recorded analytics. SetUp resets the shared remote variables, installs the services and
 * empties both balances; OpenShop then builds the shop, may swap its catalogue, and opens it. The
 * section and item helpers read the shop that OpenShop stored, so it has to be called first. Time
 * moves only when a test steps the world or the adverts, and the two advance separately.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/scenes/ShopScreen.hpp"
#include "game/store/adverts/BidNetworkManager.hpp"
#include "game/store/shop/Store.hpp"
#include "game/store/shop/StoreManager.hpp"
#include "game/store/shop/StoreSubItemViewer.hpp"
#include "services/Services.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

namespace testing_shop {

// The menu's shop over the game's catalogue and templates, with local adverts and store stand-in
// and the popups it asks for recorded.
class ShopFixture : public testing_economy::EconomyFixture {
 protected:
  // The fields are in the order of the showPopup arguments, because entries are built from a plain
  // brace list.
  struct Popup {
    std::string popupTemplate, msg, title;
  };

  void SetUp() override {
    EconomyFixture::SetUp();
    // The order matters: clear what an earlier test left in these static variables, fill in the
    // defaults, then override the one this fixture needs. An override made earlier would be lost
    // to the reset.
    game::RemoteVars::ResetForNewRun();
    game::RemoteVars::EnsureDefaults();
    game::RemoteVars::interstitialStartingLevel = 1;  // interstitials reached: adverts can be removed
    game::BidNetworkManager::ResetForTests();
    adverts = std::make_shared<services::LocalAdvertService>();
    store = std::make_shared<services::LocalStoreService>();
    analytics = std::make_shared<services::RecordingAnalytics>();
    services::Services::Install(adverts);
    // The casts choose the interface under which each service is installed, while the fixture
    // keeps the concrete type for its test controls.
    services::Services::Install(std::static_pointer_cast<services::IStoreService>(store));
    services::Services::Install(std::static_pointer_cast<services::IAnalyticsService>(analytics));
    // Balances start at 0, so a test can compare the totals after a purchase or a reward directly.
    game::CurrencyManager::SetCurrentCoins(0);
    game::CurrencyManager::SetCurrentGems(0);
  }
  void TearDown() override {
    // This hook is static and would outlive the test that set it, so it is cleared here.
    game::UpgradesService::coinsMultiplierSource = nullptr;
    game::RemoteVars::ResetForNewRun();
    EconomyFixture::TearDown();
  }

  // The shop built and opened; `catalogue` in place of the game's when given.
  game::StoreManager* OpenShop(game::Store* catalogue = nullptr) {
    shop = game::ShopScreen::Build(*world);
    // The swap has to come between Build and Open, because the sections are made from the
    // catalogue once the shop is opened.
    if (catalogue) shop->storeSettings = engine::AssetRef<game::Store>(catalogue);
    shop->showPopup = [this](const std::string& t, const std::string& m, const std::string& title) {
      popups.push_back({t, m, title});
    };
    game::ShopScreen::Open(*world);
    Step(2);  // the manager builds the sections, which start on the next frame
    return shop;
  }
  // A catalogue made in the test, held by the world's resources.
  game::Store* MakeCatalogue(std::vector<game::StoreItem> sections) {
    auto store = std::make_unique<game::Store>();
    store->storeItems = std::move(sections);
    // Ownership moves to the resources; the returned pointer is only borrowed and must not be
    // deleted.
    return world->Service<engine::Resources>().Add("TestStore", std::move(store));
  }
  static game::StoreItem Section(const std::string& title, std::vector<game::StoreSubItem> entries = {}) {
    game::StoreItem item;
    item.title = title;
    item.subContent = engine::TemplateRef("ShopSectionStarter");
    item.subItems = std::move(entries);
    return item;
  }
  static game::StoreSubItem CashEntry(const std::string& title, const std::string& productId) {
    game::StoreSubItem e;
    e.title = title;
    e.currencyTypePrice = game::CurrencyType::Cash;
    e.price = 1.99f;
    e.productID = productId;
    e.prefab = engine::TemplateRef("ShopBundleCard");
    return e;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
  }
  // Adding 0.5 rounds to the nearest frame. Without it, a product that comes out as 5.9999 would
  // be cut to 5 frames instead of 6.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Plays the advert on screen to its end and closes it.
  void WatchToTheEnd() {
    // The limit of 600 steps, ten seconds of advert time, keeps a test from hanging on an advert
    // that does not close by itself.
    for (int i = 0; i < 60 * 10 && adverts->Current(); ++i) adverts->Advance(1.0 / 60);
  }

  game::StoreData& storeData() { return record<game::StoreData>(); }
  game::MonetizationData& monetization() { return record<game::MonetizationData>(); }
  engine::GameObject* SectionObject(const std::string& title) {
    // An unknown title gives null, so SectionShown reports a missing section and a hidden one
    // alike as not shown.
    auto found = shop->itemsDictionary.find(title);
    return found == shop->itemsDictionary.end() ? nullptr : found->second.Get();
  }
  bool SectionShown(const std::string& title) {
    engine::GameObject* g = SectionObject(title);
    return g && g->activeSelf();
  }
  game::StoreSubItemViewer* View(const std::string& id) { return shop->GetItemViewer(id); }

  services::ScopedServices scopedServices;
  std::shared_ptr<services::LocalAdvertService> adverts;
  std::shared_ptr<services::LocalStoreService> store;
  std::shared_ptr<services::RecordingAnalytics> analytics;
  // Null until OpenShop has run; the section and item helpers dereference it without a check.
  game::StoreManager* shop = nullptr;
  std::vector<Popup> popups;
};

}  // namespace testing_shop
