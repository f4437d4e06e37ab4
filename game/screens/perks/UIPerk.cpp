/*
 * Shows one perk as a card and hands the tap on to PerksService. Build assembles the objects and
 * one Visual per rarity; SetPerk then picks the Visual that matches the perk, resets the pose,
 * fills the card and connects the button. A card can be given one perk after another, so each step
 * also undoes what the previous perk left: its glow, its tap handler, its tweens and the disabled
 * raycast. SetAnimation moves the whole card and fades it through the CanvasGroup on its root.
 */
#include "game/screens/perks/UIPerk.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/screens/ScreenBuild.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPerk, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIChestRVPerk, UIPerk);

namespace {
// A value without a named entry comes back as its number, so a log line still tells which one it
// was.
std::string RarityName(Rarity rarity) {
  for (const auto& entry : engine::detail::EnumNames<Rarity>())
    if (entry.value == rarity) return std::string(entry.name);
  return std::to_string(static_cast<int>(rarity));
}
}  // namespace

// The card's wording differs from the enum for Rare alone; the other names are just put in
// capitals.
std::string UIPerk::RarityText(Rarity rarity) {
  if (rarity == Rarity::Rare) return "SPECIAL";
  std::string name = RarityName(rarity);
  // Taking the character as unsigned char keeps a negative char out of toupper, which is undefined
  // for it.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

// Both checks come before any change, so a null perk or a rarity without a Visual is logged and
// the card keeps its former perk, look and handler.
void UIPerk::SetPerk(Perk* perk) {
  if (!perk) {
    engine::Log::Error("Perk is null");
    return;
  }
  const auto visual =
      std::find_if(visuals.begin(), visuals.end(), [perk](const Visual& v) { return v.rarity == perk->GetRarity(); });
  if (visual == visuals.end()) {
    engine::Log::Error("Visual for rarity ", RarityName(perk->GetRarity()), " is null");
    return;
  }
  perk_.Reset(perk);
  ResetPose();
  SetVisuals(*visual);
  if (engine::Button* button = selectButton.Get()) {
    // Without this a reused card would gather one handler per perk, and a single tap would select
    // several times. It also drops handlers that others have added to the button.
    button->onClick.Clear();
    // The handler keeps a Ref instead of this, so a tap that arrives after the card is gone finds
    // null and does nothing. The perk, too, is looked up at the tap.
    engine::Ref<UIPerk> self(this);
    button->onClick.Add([self] {
      UIPerk* card = self.Get();
      if (!card || !card->GetPerk()) return;
      // Once tapped the card no longer reacts, so the same perk is never chosen
      // twice.
      if (engine::Image* frame = card->frameImg.Get()) frame->raycastTarget = false;
      PerksService::SelectPerk(card->GetPerk());
    });
  }
}

// Needs perk_ to be set already, as it is read here without a null check; SetPerk sees to that.
void UIPerk::SetVisuals(const Visual& visual) {
  Perk* perk = perk_.Get();
  // The old glow goes off before the new one comes on. Two perks of the same rarity share one glow
  // object, and the reverse order would leave it dark.
  if (engine::GameObject* old = vfxActivated.Get()) old->SetActive(false);
  vfxActivated.Reset(visual.vfx.Get());
  if (engine::GameObject* vfx = vfxActivated.Get()) vfx->SetActive(true);
  if (engine::Text* t = rarityTxt.Get()) t->text = RarityText(perk->GetRarity());
  if (engine::Text* t = perkTitleTxt.Get()) t->text = perk->Title();
  if (engine::Image* img = backgroundFrameImg.Get()) img->sprite = visual.backgroundFrame;
  if (engine::Image* img = frameImg.Get()) {
    img->sprite = visual.frame;
    img->material = visual.material;
    // The tap handler switches this off, so a card that gets a new perk must become tappable
    // again.
    img->raycastTarget = true;
  }
  if (engine::Image* img = iconImg.Get()) img->sprite = perk->Icon();
  if (engine::Image* img = weaponIconImg.Get()) img->gameObject().SetActive(false);
  if (engine::GameObject* tag = newPerkTag.Get()) {
    bool shown = false;
    // A perk's first showing is saved even when the mark is withheld. At level 0 a new perk gets
    // no mark and is saved; at level 3 a new perk gets the mark, and one already saved does not.
    if (PerksService::IsPerkFirstTime(*perk)) {
      const StageManager* stages = StageManager::Instance();
      // Without a StageManager the level comes from the stored progression.
      const int level = stages ? stages->StageLevel() : StagesProgression::CurrentStageLevel();
      // The first stage shows every perk for the first time: no mark there, but
      // seen all the same.
      shown = level > 0;
      PerksService::SavePerkShown(*perk);
    }
    tag->SetActive(shown);
  }
  if (engine::Text* t = perkDescriptionTxt.Get()) t->text = PerksService::CardDescription(*perk);
}

// Running tweens are killed first, or they would go on writing over the values set here. After
// "Out" the card stands at scale 0.7 and alpha 0, and a new perk needs both back at 1.
void UIPerk::ResetPose() {
  engine::DOTween::Kill(&transform());
  transform().SetLocalScale(engine::Vector3(1));
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
    engine::DOTween::Kill(group);
    group->alpha = 1;
  }
}

// "In" sets its own starting values, scale 0.6 and alpha 0, while "Out" and "Picked" go on from
// wherever the card is. Earlier tweens are killed in every case, so an unknown trigger freezes the
// card in its present pose and logs a warning.
void UIPerk::SetAnimation(const std::string& trigger) {
  auto* group = gameObject().GetComponent<engine::CanvasGroup>();
  engine::DOTween::Kill(&transform());
  if (group) engine::DOTween::Kill(group);
  if (trigger == "In") {
    transform().SetLocalScale(engine::Vector3(0.6f));
    engine::DOScale(transform(), 1.0f, IN_TIME).SetEase(engine::Ease::OutBack);
    if (group) {
      group->alpha = 0;
      engine::DOFade(*group, 1, IN_TIME);
    }
  } else if (trigger == "Out") {
    engine::DOScale(transform(), 0.7f, OUT_TIME).SetEase(engine::Ease::InBack);
    if (group) engine::DOFade(*group, 0, OUT_TIME);
  } else if (trigger == "Picked") {
    // Alpha is not touched: a fade that was still running stops where the kill above caught it.
    engine::DOScale(transform(), 1.12f, OUT_TIME).SetEase(engine::Ease::OutBack);
  } else {
    engine::Log::Warning("UIPerk: no animation \"", trigger, "\"");
  }
}

namespace {

using Build = ScreenBuild;

// The given size is the upper limit and half of it the lower: a description at 28 may shrink to 14
// to fit its box.
engine::Text* TextAt(engine::World& world, engine::GameObject& parent, const char* name, engine::Vector2 size,
                     engine::Vector2 position, float fontSize, engine::Color color) {
  auto* t = Build::Rect(world, parent, name, size, position)->gameObject().AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->autoSize = true;
  t->maxFontSize = fontSize;
  t->minFontSize = fontSize * 0.5f;
  return t;
}

// The art kit's colours of the four rarities: grey, blue, purple and gold.
const engine::Color kRarityColors[] = {
    {0.60f, 0.65f, 0.75f, 1}, {0.24f, 0.56f, 0.94f, 1}, {0.65f, 0.36f, 0.94f, 1}, {1.0f, 0.78f, 0.24f, 1}};

}  // namespace

// The returned card has no perk yet and its button no handler; SetPerk must follow before it can
// be used. Later siblings are drawn over earlier ones, so the order of creation is the order of
// the layers.
UIPerk* UIPerk::Build(engine::World& world, engine::GameObject& parent, const std::string& name) {
  const engine::Vector2 kSize{300, 440};
  engine::GameObject* root = world.CreateGameObject(name, &parent.transform());
  auto* r = root->AddComponent<engine::RectTransform>();
  r->sizeDelta = kSize;
  root->AddComponent<engine::CanvasGroup>();
  auto* card = root->AddComponent<UIPerk>();

  engine::RectTransform* back = Build::Rect(world, *root, "Background", kSize, {0, 0});
  auto* backImg = back->gameObject().AddComponent<engine::Image>();
  backImg->sprite = "card_back";
  backImg->type = engine::ImageType::Sliced;
  backImg->raycastTarget = false;
  card->backgroundFrameImg.Reset(backImg);

  // Each rarity's glow behind the frame, shown while a perk of that rarity is
  // on the card.
  std::vector<engine::GameObject*> glows;
  // Each glow is 328 by 468, so 14 units stand out on every side of the 300 by 440 card.
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* glow = Build::Rect(world, *root, "Glow", kSize + engine::Vector2(28, 28), {0, 0});
    auto* img = glow->gameObject().AddComponent<engine::Image>();
    img->sprite = "card_back";
    img->type = engine::ImageType::Sliced;
    img->color = kRarityColors[i];
    img->color.a = 0.45f;
    img->raycastTarget = false;
    // Glows are created after the background and have to be moved behind it.
    glow->transform().SetSiblingIndex(0);
    glow->gameObject().SetActive(false);
    glows.push_back(&glow->gameObject());
  }

  engine::RectTransform* frame = Build::Rect(world, *root, "Frame", kSize, {0, 0});
  auto* frameImg = frame->gameObject().AddComponent<engine::Image>();
  frameImg->type = engine::ImageType::Sliced;
  // An open centre lets the background, made earlier, show through the frame.
  frameImg->fillCenter = false;
  card->frameImg.Reset(frameImg);
  // The button sits on the frame, so the frame image's raycastTarget decides whether the card can
  // be tapped.
  auto* button = frame->gameObject().AddComponent<engine::Button>();
  button->targetGraphic.Reset(frameImg);
  card->selectButton.Reset(button);

  card->rarityTxt.Reset(TextAt(world, *root, "Rarity", {250, 44}, {0, 180}, 30, {1, 1, 1, 1}));
  card->rarityTxt->fontStyle = engine::FontStyle::Bold;
  engine::RectTransform* icon = Build::Rect(world, *root, "Icon", {130, 130}, {0, 78});
  auto* iconImg = icon->gameObject().AddComponent<engine::Image>();
  iconImg->preserveAspect = true;
  iconImg->raycastTarget = false;
  card->iconImg.Reset(iconImg);
  engine::RectTransform* weaponIcon = Build::Rect(world, *root, "WeaponIcon", {70, 35}, {95, 130});
  auto* weaponImg = weaponIcon->gameObject().AddComponent<engine::Image>();
  weaponImg->raycastTarget = false;
  card->weaponIconImg.Reset(weaponImg);
  card->perkTitleTxt.Reset(TextAt(world, *root, "Title", {260, 56}, {0, -20}, 34, {1, 1, 1, 1}));
  card->perkTitleTxt->fontStyle = engine::FontStyle::Bold;
  card->perkDescriptionTxt.Reset(
      TextAt(world, *root, "Description", {250, 130}, {0, -120}, 28, {0.86f, 0.9f, 0.97f, 1}));

  engine::RectTransform* tag = Build::Rect(world, *root, "NewTag", {110, 50}, {-105, 205});
  auto* tagImg = tag->gameObject().AddComponent<engine::Image>();
  tagImg->sprite = "button_orange";
  tagImg->type = engine::ImageType::Sliced;
  tagImg->pixelsPerUnitMultiplier = 2;
  tagImg->raycastTarget = false;
  engine::Text* tagText = TextAt(world, tag->gameObject(), "Label", {100, 44}, {0, 2}, 28, {1, 1, 1, 1});
  tagText->text = "NEW";
  tagText->fontStyle = engine::FontStyle::Bold;
  tag->gameObject().SetActive(false);
  card->newPerkTag.Reset(&tag->gameObject());

  static constexpr const char* kFrames[] = {"frame_common", "frame_rare", "frame_epic", "frame_legendary"};
  // The index doubles as the Rarity value, so the colours, the glows and the frame names must all
  // stay in the enum's order. Index 1 joins the blue glow with "frame_rare". A rarity added
  // without a Visual here would make SetPerk refuse its perks.
  for (int i = 0; i < 4; ++i) {
    Visual v;
    v.rarity = static_cast<Rarity>(i);
    v.key = RarityName(v.rarity);
    v.backgroundFrame = "card_back";
    v.frame = kFrames[i];
    v.vfx.Reset(glows[static_cast<std::size_t>(i)]);
    card->visuals.push_back(std::move(v));
  }
  return card;
}

}  // namespace game
