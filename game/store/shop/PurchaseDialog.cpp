/*
 * Shows the store's pending purchase and passes the player's answer back to it. The store owns the
 * purchase: Refresh asks for it each frame, and after Confirm or Cancel, and shows the panel only
 * while there is one. Build creates the tree once, leaves the root active so that Update keeps
 * polling, and hides only the panel.
 */
#include "game/store/shop/PurchaseDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PurchaseDialog, engine::Behaviour);

void PurchaseDialog::Update() { Refresh(); }

void PurchaseDialog::Confirm() {
  services::Services::Store().Confirm();
  // Refreshed at once, so the panel follows the store's answer without waiting for the next frame.
  Refresh();
}

void PurchaseDialog::Cancel() {
  services::Services::Store().Cancel();
  Refresh();
}

void PurchaseDialog::Refresh() {
  const services::StoreProduct* pending = services::Services::Store().Pending();
  // Switched only when the state differs, so SetActive is not called every frame.
  if (engine::GameObject* p = panel.Get(); p && p->activeSelf() != (pending != nullptr))
    p->SetActive(pending != nullptr);
  // With nothing pending the labels keep their last texts, unseen on the hidden panel.
  if (!pending) return;
  if (engine::Text* t = txtProduct.Get()) t->text = pending->title;
  if (engine::Text* t = txtPrice.Get()) t->text = pending->LocalizedPriceString() + " " + pending->isoCurrencyCode;
}

PurchaseDialog* PurchaseDialog::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("PurchaseDialog");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 850;  // over the screens and popups, under an advert
  root->AddComponent<engine::CanvasScaler>();
  auto* dialog = root->AddComponent<PurchaseDialog>();
  world.DontDestroyOnLoad(root);

  engine::GameObject& panel = ShopUi::Fill(world, *root, "Panel")->gameObject();
  ShopUi::Sprite(panel, "dim", true, engine::Color(1, 1, 1, 0.85f));  // blocks the screens behind
  dialog->panel.Reset(&panel);

  engine::GameObject& box = ShopUi::Child(world, panel, "Box", {0.5f, 0.5f}, {640, 560}, {0, 0})->gameObject();
  ShopUi::Sprite(box, "popup_frame", true);
  // The title sits on a band of its own below the frame's rim, as the shop's section titles do.
  engine::GameObject& band = ShopUi::Child(world, box, "Band", {0.5f, 0.5f}, {580, 76}, {0, 200})->gameObject();
  // The band is 76 high and centred 200 above the box's middle, so it reaches 238, which leaves 42
  // units below the box's top edge at 280.
  ShopUi::Sprite(band, "bar_fill", true, engine::Color(0.98f, 0.54f, 0.16f, 1));
  ShopUi::Label(world, band, "Title", "CONFIRM PURCHASE", 40, ShopUi::kWhite, {540, 60}, {0, 2})
      ->gameObject()
      .AddComponent<engine::Outline>()
      ->effectColor = ShopUi::kNavy;
  // Created empty; Refresh fills in the product and the price when a purchase is pending.
  dialog->txtProduct.Reset(ShopUi::Label(world, box, "Product", "", 46, ShopUi::kNavy, {560, 70}, {0, 100}));
  dialog->txtPrice.Reset(ShopUi::Label(world, box, "Price", "", 60, ShopUi::kNavy, {560, 80}, {0, 20}));
  ShopUi::Label(world, box, "Note", "Test store: nothing is charged", 26, ShopUi::kNavy, {560, 40}, {0, -50});

  // The handlers hold a reference that is looked up at each click, so a click does nothing if the
  // dialog is gone.
  engine::Ref<PurchaseDialog> self(dialog);
  // The two buttons are 250 wide and centred 140 to either side, which leaves a gap of 30 between
  // them and keeps both inside the box's 640.
  ShopUi::Button(world, box, "Buy", "button", "BUY", {250, 100}, {-140, -180})->onClick.Add([self] {
    if (PurchaseDialog* d = self.Get()) d->Confirm();
  });
  ShopUi::Button(world, box, "Cancel", "button_disabled", "CANCEL", {250, 100}, {140, -180})->onClick.Add([self] {
    if (PurchaseDialog* d = self.Get()) d->Cancel();
  });
  // Hidden until Refresh finds a pending purchase.
  panel.SetActive(false);
  return dialog;
}

}  // namespace game
