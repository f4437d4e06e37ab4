#include "tests/autoplay/AutoPlayer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/player/aim/AimControls.hpp"
#include "game/screens/TutorialJoystick.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/onboarding/MenuTutorials.hpp"
#include "game/screens/onboarding/OnboardingController.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "services/Services.hpp"

namespace autoplay {

namespace {

constexpr const char* kGameplay = "Gameplay";
constexpr const char* kMenu = "Menu";
// Frames a tap is given to take effect (a scene load, a panel closing) before the next one.
constexpr int kFramesAfterTap = 20;
// Frames in a stretch without a stage before the run counts as stuck outside the game.
constexpr int kFramesOutsideStageLimit = 60 * 120;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool Has(const std::string& words, std::initializer_list<const char*> any) {
  return std::any_of(any.begin(), any.end(), [&](const char* w) { return words.find(w) != std::string::npos; });
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// The first price written under a button ("150", "1.2K"), as the currency formatter writes it;
// the numbers inside rich-text tags ("<sprite index=11>") are not prices.
std::optional<double> Price(engine::GameObject& button) {
  for (engine::Text* text : button.GetComponentsInChildren<engine::Text>()) {
    std::string s;
    bool inTag = false;
    for (const char c : text->text) {
      if (c == '<') inTag = true;
      if (!inTag) s += c;
      if (c == '>') inTag = false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) continue;
      std::size_t end = i;
      while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.')) ++end;
      double value = std::strtod(s.substr(i, end - i).c_str(), nullptr);
      const std::string suffix = end < s.size() ? s.substr(end, 2) : "";
      if (suffix.starts_with("Qa"))
        value *= 1e15;
      else if (suffix.starts_with("K"))
        value *= 1e3;
      else if (suffix.starts_with("M"))
        value *= 1e6;
      else if (suffix.starts_with("B"))
        value *= 1e9;
      else if (suffix.starts_with("T"))
        value *= 1e12;
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string StageResult::JsonLine() const {
  nlohmann::ordered_json line;
  line["stage"] = stage;
  line["result"] = won ? "won" : "lost";
  line["gameSeconds"] = std::round(gameSeconds * 100) / 100;
  line["coinsEarned"] = std::round(coinsEarned * 100) / 100;
  line["perks"] = perks;
  if (timedOut) line["timedOut"] = true;
  return line.dump();
}

AutoPlayer::AutoPlayer(Options options) : options_(std::move(options)) {
  std::filesystem::create_directories(options_.dataDirectory);
  engine::DataDirectory::SetOverride(options_.dataDirectory);
  prefs_ = std::make_unique<engine::ScopedPreferenceStore>(
      std::make_unique<engine::PreferenceStore>(options_.dataDirectory / engine::PreferenceStore::kFileName));
  engine::Random::InitState(options_.seed);
  world_ = std::make_unique<engine::World>();
  engine::AppHooks::RunStartUp(*world_);
  if (options_.firstStage > 1) {
    game::ProgressService::LoadAllProgress();
    if (auto* stage = game::ProgressService::GetProgress<game::StageData>())
      stage->stageLevel = options_.firstStage - 1;
    game::ProgressService::SaveAllProgress();
  }
  world_->scenes().LoadSceneNow(0);
}

AutoPlayer::~AutoPlayer() {
  if (world_) world_->Quit();
  world_.reset();
  engine::PlayerPrefs::Save();
  prefs_.reset();
}

std::vector<StageResult> AutoPlayer::Play(int stages, const std::function<void(const StageResult&)>& onStage) {
  std::vector<StageResult> results;
  int framesOutside = 0;
  while (static_cast<int>(results.size()) < stages) {
    Frame();
    for (StageResult& r : finished_) {
      if (onStage) onStage(r);
      results.push_back(std::move(r));
    }
    const bool stuck = !results.empty() && results.back().timedOut;
    finished_.clear();
    if (stuck) break;
    framesOutside = current_ ? 0 : framesOutside + 1;
    if (framesOutside > kFramesOutsideStageLimit) {
      StageResult r;
      r.stage = game::StagesProgression::CurrentStageLevel() + 1;
      r.timedOut = true;
      if (onStage) onStage(r);
      results.push_back(r);
      break;
    }
  }
  return results;
}

void AutoPlayer::Frame() {
  const std::string scene = world_->scenes().GetActiveScene().name;
  if (scene != scene_) {
    if (scene_ == kGameplay) stageLeft_ = true;
    // The stage's coins are counted once its reward screen has been left: at the next menu, or at
    // the next stage when a screen leads straight there.
    if (current_ && stageLeft_ && (scene == kMenu || scene == kGameplay)) EndStage();
    if (scene == kMenu) {
      doneBuying_ = openedUpgrades_ = false;
      lastPurchaseCoins_.reset();
    }
    if (scene == kGameplay) BeginStage();
    scene_ = scene;
  }

  if (current_ && !stageLeft_) {
    current_->gameSeconds += engine::Time::deltaTime();
    if (game::GameManager* gm = game::GameManager::Instance()) current_->perks = gm->PerksSelected();
    if (current_->gameSeconds > options_.stageLimitSeconds) {
      current_->timedOut = true;
      current_->won = false;
      finished_.push_back(*current_);
      current_.reset();
    }
  }

  if (waitFrames_ > 0) {
    --waitFrames_;
  } else if (!TapScreens(TappableButtons()) && scene == kGameplay) {
    Aim();
  }
  world_->Step();
}

void AutoPlayer::BeginStage() {
  current_ = StageResult{};
  current_->stage = game::StagesProgression::CurrentStageLevel() + 1;
  levelAtStart_ = game::StagesProgression::CurrentStageLevel();
  coinsAtStart_ = game::CurrencyManager::CurrentCoins();
  stageLeft_ = false;
}

void AutoPlayer::EndStage() {
  current_->won = game::StagesProgression::CurrentStageLevel() > levelAtStart_;
  current_->coinsEarned = game::CurrencyManager::CurrentCoins() - coinsAtStart_;
  finished_.push_back(*current_);
  current_.reset();
}

std::vector<AutoPlayer::Tappable> AutoPlayer::TappableButtons() const {
  std::vector<Tappable> out;
  auto& events = world_->Service<engine::EventSystem>();
  auto consider = [&](engine::GameObject& object, bool interactable, bool clickHandler) {
    if (!interactable) return;
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 point = rect->ScreenRect().center();
    if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(engine::Screen::width()) ||
        point.y > static_cast<float>(engine::Screen::height()))
      return;
    // Only what a finger on that point would press: the top-most target must lead to this button.
    const auto hits = events.RaycastAll(point);
    if (hits.empty()) return;
    engine::GameObject* handler =
        clickHandler ? engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hits.front().gameObject)
                     : engine::EventSystem::GetEventHandler<engine::IPointerUpHandler>(hits.front().gameObject);
    if (handler != &object) return;
    std::string words = Lower(object.name());
    for (engine::Text* text : object.GetComponentsInChildren<engine::Text>()) {
      words += ' ';
      words += Lower(text->text);
    }
    out.push_back({&object, point, std::move(words)});
  };
  for (engine::Button* button : world_->FindObjectsOfType<engine::Button>())
    consider(button->gameObject(), button->IsInteractable(), true);
  for (Brightforge::ButtonBehaviour* button : world_->FindObjectsOfType<Brightforge::ButtonBehaviour>())
    consider(button->gameObject(), button->interactable && button->isActiveAndEnabled(), false);
  // Screen order: rows from the top, left to right within a row.
  std::sort(out.begin(), out.end(), [](const Tappable& a, const Tappable& b) {
    if (std::fabs(a.point.y - b.point.y) > 20) return a.point.y > b.point.y;
    return a.point.x < b.point.x;
  });
  return out;
}

bool AutoPlayer::TapScreens(const std::vector<Tappable>& tappable) {
  auto first = [&](auto&& rule) -> const Tappable* {
    for (const Tappable& t : tappable)
      if (rule(t)) return &t;
    return nullptr;
  };
  const Tappable* choice = nullptr;
  // An advert on the screen is watched to its end, never skipped.
  if (services::Services::Adverts().Current()) {
    choice = first([](const Tappable& t) { return Has(t.words, {"close"}) && !Has(t.words, {"skip"}); });
    if (choice) Tap(*choice);
    return choice != nullptr;
  }

  // The level-up: the first card, never a paid or advert redraw.
  if (game::UIPerkSelection* perks = game::UIPerkSelection::Instance(); perks && perks->IsOpen())
    choice = first([&](const Tappable& t) {
      return IsUnder(*t.object, perks->gameObject()) && !Has(t.words, {"reroll", "get all", "getall", "video", "gem"});
    });
  // A revive that costs nothing but watching an advert.
  if (!choice)
    choice = first([](const Tappable& t) { return Has(t.words, {"revive"}) && !Has(t.words, {"gem", "cancel"}); });
  // The end of a run: take the coins and go on (never the advert that doubles them).
  if (!choice)
    choice = first([](const Tappable& t) {
      return Has(t.words, {"next", "claim", "collect", "continue", "retry"}) && !Has(t.words, {"double"});
    });
  // A tutorial in the menu: the button it waits for, as its hand shows, through its blocker.
  if (!choice && scene_ == kMenu) {
    engine::GameObject* wanted = nullptr;
    // Only once the step's button shows and takes a press: the blocker passes a single tap on,
    // and one spent on a button still hidden (the hire button pops in late) would be lost.
    if (auto* tutorial = world_->FirstLive<game::OnboardingController>(); tutorial && tutorial->IsRunning())
      if (engine::GameObject* b = tutorial->CurrentButton(); b && b->activeInHierarchy()) {
        const engine::Button* button = b->GetComponent<engine::Button>();
        if (!button || button->IsInteractable()) wanted = b;
      }
    if (!wanted && game::UIMenu::IsBoarding())
      if (auto* coded = world_->FirstLive<game::UpgradesOnboarding>())
        if (engine::GameObject* hand = coded->pointer.Get(); hand && hand->activeInHierarchy()) {
          const engine::Vector2 at = hand->GetComponent<engine::RectTransform>()->ScreenRect().center();
          float best = std::numeric_limits<float>::infinity();
          for (const Tappable& t : tappable)
            if (const float d = glm::length(t.point - at); d < best) {
              best = d;
              wanted = t.object;
            }
        }
    // Any other coded tutorial: the button nearest its hand.
    if (!wanted && game::UIMenu::IsBoarding())
      if (std::optional<Tappable> pointed = PointedButton()) wanted = pointed->object;
    if (engine::GameObject* target = wanted) {
      if (auto* rect = target->GetComponent<engine::RectTransform>()) {
        Tap({target, rect->ScreenRect().center(), Lower(target->name())});
        return true;
      }
    }
  }
  // The menu's tabs slide: what they show is pressed once they stand still.
  if (!choice && scene_ == kMenu)
    if (game::UINavigationBar* bar = world_->FirstLive<game::UINavigationBar>(); bar && bar->IsTransitioning())
      return true;
  if (!choice && scene_ == kMenu) {
    if (!doneBuying_) {
      // The cheapest coin upgrade the wallet covers, again and again while the coins last.
      const double coins = game::CurrencyManager::CurrentCoins();
      double best = std::numeric_limits<double>::infinity();
      for (const Tappable& t : tappable) {
        // Never a product sold for money (its price names its currency).
        if (!Has(t.words, {"purchase", "buy", "upgrade"}) || Has(t.words, {"premium", "video", "rv", "free", "usd"}))
          continue;
        const auto price = Price(*t.object);
        if (price && *price <= coins && *price < best) {
          best = *price;
          choice = &t;
        }
      }
      // A purchase that took no coins did not happen (a price misread, a locked step): no more.
      if (choice && lastPurchaseCoins_ == coins) choice = nullptr;
      if (choice) {
        lastPurchaseCoins_ = coins;
      } else if (!openedUpgrades_) {
        // The upgrades tab, once a finger can reach it (the curtain may still cover the menu).
        choice = first([](const Tappable& t) { return Has(t.words, {"upgrade"}) && !Price(*t.object); });
        openedUpgrades_ = choice != nullptr;
      } else {
        doneBuying_ = true;
      }
    }
    if (!choice) choice = first([](const Tappable& t) { return Has(t.words, {"play"}); });
    // Play stands on the home tab.
    if (!choice) choice = first([](const Tappable& t) { return Has(t.words, {"home"}); });
  }
  // Whatever popup stands in the way, declined.
  if (!choice)
    choice = first([](const Tappable& t) {
      return Has(t.words, {"no thanks", "not now", "close", "later", "skip", "got it", "ok"});
    });
  if (!choice) return false;
  Tap(*choice);
  return true;
}

void AutoPlayer::Aim() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The first run's aiming hint waits for a finger: the one put on the stick.
  if (game::TutorialJoystick* hint = world_->FirstLive<game::TutorialJoystick>();
      hint && !stickOrigin_ && hint->joystickTutorial.Get() && hint->joystickTutorial->activeInHierarchy()) {
    stickOrigin_ = engine::Vector2(w * 0.5f, h * 0.25f);
    PointerDown(*stickOrigin_);
    return;
  }
  game::SnakeController* snake = game::SnakeController::Current();
  engine::GameObject* gunner = world_->Find("Gunner");
  if (!snake || !gunner) return;
  // The foremost segment in view: the one nearest the head along the body.
  const std::vector<game::Segment*>& body = snake->Segments();
  const std::vector<game::Segment*>& visible = game::SnakeController::GetVisibleSegments();
  const game::Segment* target = nullptr;
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (const game::Segment* s : visible) {
    if (!s || s->IsDead() || s->IsEdge()) continue;
    const auto at = static_cast<std::size_t>(std::find(body.begin(), body.end(), s) - body.begin());
    if (at < best) {
      best = at;
      target = s;
    }
  }
  if (!target) return;
  engine::Vector3 to = target->transform().position() - gunner->transform().position();
  to.y = 0;
  if (glm::dot(to, to) < 1e-6f) return;
  to = glm::normalize(to);

  if (!stickOrigin_) {
    // Only onto the stick's own area: a finger put down on a screen over it would press that.
    const engine::Vector2 origin(w * 0.5f, h * 0.25f);
    const auto hits = world_->Service<engine::EventSystem>().RaycastAll(origin);
    if (hits.empty() || hits.front().sortingOrder != game::AimControls::kCanvasSortingOrder) return;
    stickOrigin_ = origin;
    PointerDown(origin);
    return;
  }
  // The stick leans the way the gunner should face: across is the world's x, up the world's z.
  const float lean = std::min(w, h) * 0.12f;
  PointerMove(*stickOrigin_ + engine::Vector2(to.x, to.z) * lean);
}

std::optional<AutoPlayer::Tappable> AutoPlayer::PointedButton() const {
  const engine::GameObject* hand = nullptr;
  for (engine::Image* image : world_->FindObjectsOfType<engine::Image>())
    if (image->sprite == "hand" && image->isActiveAndEnabled()) hand = &image->gameObject();
  if (!hand) return std::nullopt;
  const engine::Vector2 at = hand->GetComponent<engine::RectTransform>()->ScreenRect().center();
  // The button nearest the hand; a tutorial's blocker lets a tap inside it through.
  std::optional<Tappable> best;
  float nearest = std::numeric_limits<float>::infinity();
  auto consider = [&](engine::GameObject& object, bool interactable) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!interactable || !rect) return;
    const engine::Vector2 center = rect->ScreenRect().center();
    const float d = glm::distance(center, at);
    if (d < nearest) {
      nearest = d;
      best = Tappable{&object, center, Lower(object.name())};
    }
  };
  for (engine::Button* button : world_->FindObjectsOfType<engine::Button>())
    consider(button->gameObject(), button->IsInteractable() && button->isActiveAndEnabled());
  for (Brightforge::ButtonBehaviour* button : world_->FindObjectsOfType<Brightforge::ButtonBehaviour>())
    consider(button->gameObject(), button->interactable && button->isActiveAndEnabled());
  return best;
}

void AutoPlayer::Tap(const Tappable& target) {
  if (stickOrigin_) {
    // The finger leaves the stick first; the tap comes in a later frame.
    PointerUp();
    waitFrames_ = 1;
    return;
  }
  PointerDown(target.point);
  PointerUp();
  waitFrames_ = kFramesAfterTap;
}

void AutoPlayer::PointerDown(engine::Vector2 p) {
  pointer_ = p;
  world_->Service<engine::InputSystem>().FeedPointerDown(p, 0);
  world_->Service<engine::EventSystem>().FeedPointerDown(0, p);
}

void AutoPlayer::PointerMove(engine::Vector2 p) {
  pointer_ = p;
  world_->Service<engine::InputSystem>().FeedPointerMove(p, 0);
  world_->Service<engine::EventSystem>().FeedPointerMove(0, p);
}

void AutoPlayer::PointerUp() {
  world_->Service<engine::InputSystem>().FeedPointerUp(pointer_, 0);
  world_->Service<engine::EventSystem>().FeedPointerUp(0, pointer_);
  stickOrigin_.reset();
}

}  // namespace autoplay
