/*
 * Builds the options panel in code and keeps its two switches in step with the preferences, the
 * sound and haptics services and the captions. Start loads both switches; a press on a switch
 * stores the new value, applies it and redraws the text. A stage that starts, or one Start finds
 * already running, turns the panel into its in-run form through OnLevelStarted. From there the
 * player leaves by ClosePanel, which hands over to ReturnGame, or by ExitToMenu, which reports the
 * abandoned run before it loads the menu.
 */
#include "game/screens/settings/UISettings.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/haptics/Haptics.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UISettings, engine::Behaviour);

using Brightforge::Haptics::Haptics;

// A missing key counts as on, through the "true" default. The text is lower-cased before the
// comparison, so the "True" that SetAudio stores matches, while "False", "1" or an empty string
// read as off.
bool UISettings::ReadSwitch(std::string_view key) {
  std::string value = engine::PlayerPrefs::GetString(key, "true");
  // The unsigned char parameter matters: std::tolower has undefined behaviour for a negative char,
  // which a non-ASCII byte can be.
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
  return value == "true";
}

void UISettings::Awake() {
  ForceCanvasUpdate();
  // The exit button stays hidden until OnLevelStarted shows it, since outside a run there is
  // nothing to leave.
  if (engine::Button* b = btnExit.Get()) b->gameObject().SetActive(false);
}

void UISettings::OnEnable() {
  // Catches a stage created while the panel is enabled; Start handles one that came earlier.
  ListenWhileEnabled(StageManager::OnStageCreated(), &UISettings::OnLevelStarted);
  ForceCanvasUpdate();
}

void UISettings::Start() {
  if (engine::Text* t = txtVersion.Get()) t->text = "Version " + version;
  // Both calls redraw both captions, so the audio caption shows the field's default until GetAudio
  // has run.
  GetHaptics();
  GetAudio();
  // A panel made after its stage was built is in a run already.
  if (StageManager* stages = StageManager::Instance(); stages && stages->Snake()) OnLevelStarted();
  ForceCanvasUpdate();
}

void UISettings::OpenPanel() {
  if (engine::GameObject* p = settingsPanel.Get()) p->SetActive(true);
  // Opening the options pauses a run.
  if (GameManager* gm = GameManager::Instance(); gm && StageManager::Instance()) gm->PauseGame();
  // Comes after SetActive so that the rebuild lays out the panel as it is now shown.
  ForceCanvasUpdate();
}

// The panel hides even when ReturnGame declines to resume, as it does without a StageManager.
void UISettings::ClosePanel() {
  if (engine::GameObject* p = settingsPanel.Get()) p->SetActive(false);
  ReturnGame();
}

void UISettings::ForceCanvasUpdate() {
  if (engine::RectTransform* r = rectTransform.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

// Applies the stored switch without writing it back, unlike SetAudio. The value goes into audioOff
// uninverted.
void UISettings::GetAudio() {
  const bool on = ReadSwitch(AUDIO_KEY);
  audioOff = on;
  SoundManager::SetIsEnabled(on);
  ShowSwitches();
}

void UISettings::GetHaptics() {
  const bool on = ReadSwitch(HAPTICS_KEY);
  hapticsOff = on;
  Haptics::SetIsEnabled(on);
  ShowSwitches();
}

// Field, preference, service and caption change together here. Setting audioOff alone would leave
// the other three behind.
void UISettings::SetAudio(bool isAudio) {
  audioOff = isAudio;
  engine::PlayerPrefs::SetString(AUDIO_KEY, isAudio ? "True" : "False");
  SoundManager::SetIsEnabled(isAudio);
  ShowSwitches();
}

// Takes the same steps as SetAudio. With hapticsOff at true a press passes false, so "False" is
// stored and the caption becomes "HAPTICS: OFF".
void UISettings::SetHaptics(bool isHaptics) {
  hapticsOff = isHaptics;
  engine::PlayerPrefs::SetString(HAPTICS_KEY, isHaptics ? "True" : "False");
  Haptics::SetIsEnabled(isHaptics);
  ShowSwitches();
}

void UISettings::ShowSwitches() {
  if (engine::Text* t = txtAudio.Get()) t->text = std::string("AUDIO: ") + (audioOff ? "ON" : "OFF");
  if (engine::Text* t = txtHaptics.Get()) t->text = std::string("HAPTICS: ") + (hapticsOff ? "ON" : "OFF");
}

// Without a stage, or before the snake's entrance is done, this returns early and skips both the
// resume and the click vibration.
void UISettings::ReturnGame() {
  StageManager* stages = StageManager::Instance();
  if (!stages || !stages->SnakeEntranceDone()) return;
  if (GameManager* gm = GameManager::Instance()) gm->ReturnGame();
  Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
}

// May run twice for one panel, from the event and from Start. That is harmless because it just
// sets fixed states and texts.
void UISettings::OnLevelStarted() {
  if (engine::Button* b = btnExit.Get()) b->gameObject().SetActive(true);
  if (engine::GameObject* g = btnOpen.Get()) g->SetActive(false);
  if (engine::Text* t = txtTitle.Get()) t->text = "PAUSED";
  if (engine::Text* t = txtClose.Get()) t->text = "RESUME";
}

void UISettings::ExitToMenu() {
  // One exit per run, however often the button is pressed.
  if (exited_) return;
  // Nothing in the class clears this flag, so one panel object serves a single exit.
  exited_ = true;
  if (engine::Button* b = btnExit.Get()) b->SetEnabled(false);
  StageManager* stages = StageManager::Instance();
  // Falls back to index 0 without a stage. The report counts from one: index 2 is sent as "3".
  const int substage = stages && stages->stage() ? stages->stage()->CurrentSubstageIndex() : 0;
  AnalyticsService::LevelAbandoned(StagesProgression::CurrentStageLevel(), GameManager::Attempt(),
                                   std::to_string(substage + 1));
  VrokAnaliticsSource::MissionAbandoned();
  // Leaving counts as a loss, once.
  if (!GameManager::IsGameOver()) {
    // The flag is raised before GameOver runs, and also when there is no GameManager to call.
    GameManager::SetIsGameOver(true);
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
  }
  Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
  SceneLoader::Load(SceneNames::kMenu, 0, true);
}

namespace {

// Both anchors are set to the same point, so sizeDelta is the rectangle's real size and position
// is an offset from that point of the parent.
engine::RectTransform* Rect(engine::World& world, engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

// The text gets a child object of its own, stretched over the parent, so it can sit on top of an
// Image held by the parent.
engine::Text* Caption(engine::World& world, engine::GameObject* parent, const std::string& text, float size) {
  engine::GameObject* g = world.CreateGameObject("Label", &parent->transform());
  g->AddComponent<engine::RectTransform>()->Stretch();
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = engine::Color(1, 1, 1, 1);
  return t;
}

// Makes a centred, coloured button with a caption. Pass label to get the caption back for later
// changes, or null when its text stays fixed.
engine::Button* ButtonAt(engine::World& world, engine::GameObject* parent, const char* name, engine::Vector2 position,
                         engine::Vector2 size, engine::Color color, const std::string& text, engine::Text** label) {
  engine::RectTransform* r = Rect(world, parent, name, {0.5f, 0.5f}, size, position);
  r->gameObject().AddComponent<engine::Image>()->color = color;
  auto* button = r->gameObject().AddComponent<engine::Button>();
  engine::Text* t = Caption(world, &r->gameObject(), text, 40);
  if (label) *label = t;
  return button;
}

}  // namespace

UISettings* UISettings::Build(engine::World& world, std::string version) {
  engine::GameObject* root = world.CreateGameObject("Settings");
  // The root stays inactive while the tree is built, so the component wakes with its references
  // set; Awake needs btnExit to hide it.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 70;
  root->AddComponent<engine::CanvasScaler>();
  auto* settings = root->AddComponent<UISettings>();

  // The gear in the top right corner opens the panel.
  engine::RectTransform* gear = Rect(world, root, "SettingsButton", {1, 1}, {110, 110}, {-80, -80});
  gear->gameObject().AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.22f, 0.3f, 0.9f);
  gear->gameObject().AddComponent<engine::Button>()->onClick.Add([settings] { settings->OpenPanel(); });
  Caption(world, &gear->gameObject(), "\u2699", 64);
  // The gear hangs under the root, not under the panel, so it stays visible while the panel is
  // closed.
  settings->btnOpen.Reset(&gear->gameObject());

  engine::GameObject* panel = world.CreateGameObject("SettingsPanel", &root->transform());
  auto* pr = panel->AddComponent<engine::RectTransform>();
  pr->Stretch();
  panel->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
  settings->settingsPanel.Reset(panel);
  settings->rectTransform.Reset(pr);

  engine::RectTransform* box = Rect(world, panel, "Box", {0.5f, 0.5f}, {620, 760}, {0, 0});
  box->gameObject().AddComponent<engine::Image>()->color = engine::Color(0.14f, 0.18f, 0.3f, 1);
  engine::RectTransform* heading = Rect(world, &box->gameObject(), "Title", {0.5f, 1}, {600, 100}, {0, -80});
  engine::Text* title = Caption(world, &heading->gameObject(), "SETTINGS", 60);
  title->color = engine::Color(1, 0.9f, 0.3f, 1);
  settings->txtTitle.Reset(title);

  // One variable receives the caption of several buttons, so it must be stored in its Ref before
  // the next ButtonAt call overwrites it.
  engine::Text* label = nullptr;
  // The four buttons sit at 170, 40, -90 and -220, steps of 130 with a height of 100, which leaves
  // gaps of 30. The empty captions of the two switches are filled by ShowSwitches.
  ButtonAt(world, &box->gameObject(), "Audio", {0, 170}, {460, 100}, engine::Color(0.25f, 0.45f, 0.75f, 1), "", &label)
      ->onClick.Add([settings] { settings->SetAudio(!settings->audioOff); });
  settings->txtAudio.Reset(label);
  ButtonAt(world, &box->gameObject(), "Haptics", {0, 40}, {460, 100}, engine::Color(0.25f, 0.45f, 0.75f, 1), "", &label)
      ->onClick.Add([settings] { settings->SetHaptics(!settings->hapticsOff); });
  settings->txtHaptics.Reset(label);
  engine::Button* exit = ButtonAt(world, &box->gameObject(), "Exit", {0, -90}, {460, 100},
                                  engine::Color(0.7f, 0.25f, 0.2f, 1), "EXIT TO MENU", nullptr);
  exit->onClick.Add([settings] { settings->ExitToMenu(); });
  settings->btnExit.Reset(exit);
  ButtonAt(world, &box->gameObject(), "Close", {0, -220}, {460, 100}, engine::Color(0.2f, 0.6f, 0.3f, 1), "CLOSE",
           &label)
      ->onClick.Add([settings] { settings->ClosePanel(); });
  settings->txtClose.Reset(label);
  engine::RectTransform* versionRect = Rect(world, &box->gameObject(), "Version", {0.5f, 0}, {600, 60}, {0, 50});
  engine::Text* versionText = Caption(world, &versionRect->gameObject(), "", 28);
  versionText->color = engine::Color(0.75f, 0.8f, 0.9f, 1);
  settings->txtVersion.Reset(versionText);

  // Must be set before the root is activated, because Start copies it into the version text.
  settings->version = std::move(version);
  panel->SetActive(false);
  root->SetActive(true);
  return settings;
}

}  // namespace game
