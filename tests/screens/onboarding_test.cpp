/*
 * Runs tutorials from code-built assets in a small scene and checks when they start, advance,
 * complete or stop. The controller waits for the feature popup to finish, picks a tutorial whose
 * start conditions hold, and walks its steps while the blocker swallows taps outside the current
 * step's button. Steps name their button, hand and blocker by string id, so those objects must
 * carry matching ids. A test makes its buttons first, then the tutorials and popup, and the
 * controller last, then steps enough frames for the popup to complete. Completion is kept in the
 * player preferences and not in the controller, so it can be checked after the controller is gone.
 */
#include "game/data/onboarding/Onboarding.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/onboarding/ClickThroughPanel.hpp"
#include "game/data/onboarding/FeatureUnlock.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"
#include "game/data/onboarding/OnboardingStep.hpp"
#include "game/data/save/StageData.hpp"
#include "game/screens/onboarding/OnboardingController.hpp"
#include "game/screens/onboarding/UIFeatureUnlockItem.hpp"
#include "game/screens/onboarding/UIFeatureUnlockPopup.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/ids/ObjectID.hpp"

namespace {

using namespace game;

// A menu-like scene: a canvas with buttons that carry ids, a hand, the blocker with its
// click-through panel, a feature popup and the controller; tutorials and steps made as assets.
class OnboardingTest : public testing_data::SaveFixture {
 protected:
  // The base set-up comes first because it provides the world used here. The screen has a fixed
  // size so that the pixel positions in the taps always mean the same place.
  void SetUp() override {
    SaveFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    canvas = world->CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  engine::World& w() { return *world; }
  engine::Resources& resources() { return w().Service<engine::Resources>(); }

  engine::GameObject* Box(const std::string& name, const std::string& id, float x, float y, float size) {
    engine::GameObject* g = w().CreateGameObject(name, &canvas->transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    // Both anchors sit in the bottom left corner, so anchoredPosition counts from there and a box
    // at {100, 100} is hit by a tap at {100, 100}.
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {size, size};
    if (!id.empty()) {
      // The object is switched off while ObjectID is added, so the component goes active with its
      // id already filled in. Added to an active object, it could wake before the id was there and
      // lookups by id would miss it.
      g->SetActive(false);
      g->AddComponent<ObjectID>()->id = id;
      g->SetActive(true);
    }
    return g;
  }
  // The id doubles as the object's name and as the text added to clicks on each press, so a test
  // can read both which buttons answered and in what order.
  engine::Button* MakeButton(const std::string& id, float x, float y) {
    engine::GameObject* g = Box(id, id, x, y, 100);
    g->AddComponent<engine::Image>();
    auto* b = g->AddComponent<engine::Button>();
    // The subscription is kept in the fixture, so the counter stays attached for the whole test.
    // It is one of the listeners that onClick.Count() reports.
    subs.push_back(b->onClick.Subscribe([this, id] { clicks.push_back(id); }));
    return b;
  }
  // The blocker, inert until a tutorial runs, and the hand, hidden.
  void MakeBlockerAndHand() {
    engine::GameObject* blocker = w().CreateGameObject("Blocker", &canvas->transform());
    // Stretched over the whole canvas, so once raycastTarget is on, a tap anywhere meets the
    // blocker first.
    blocker->AddComponent<engine::RectTransform>()->Stretch();
    blockerImage = blocker->AddComponent<engine::Image>();
    blockerImage->raycastTarget = false;
    blocker->SetActive(false);
    // Same order as in Box: off, components and id added, then on, so the panel and its id go
    // active together.
    blocker->AddComponent<ObjectID>()->id = "Blocker";
    blocker->AddComponent<ClickThroughPanel>();
    blocker->SetActive(true);
    hand = Box("Hand", "Hand", 0, 0, 40);
    hand->SetActive(false);
  }
  template <class T>
  T* Asset(const std::string& name) {
    // The resources service takes ownership. The returned pointer is only borrowed and must not be
    // deleted by the test.
    return resources().Add(name, std::make_unique<T>());
  }
  OnboardingStep* Step(const std::string& title, const std::string& button) {
    auto* s = Asset<OnboardingStep>(title);
    s->Title = title;
    s->buttonReference.objectID = button;
    s->cursorReference.objectID = "Hand";
    // A small uneven offset, so a hand placed without it, or with x and y swapped, fails the
    // position checks.
    s->cursorOffset = {10, -20};
    return s;
  }
  ButtonClickCondition* ClickOn(OnboardingStep* step) {
    auto c = std::make_unique<ButtonClickCondition>();
    c->panelReference.objectID = "Blocker";
    // The raw pointer is taken before the move, because c is empty afterwards. The step owns the
    // condition, and the pointer is good for as long as the step keeps it.
    auto* raw = c.get();
    step->Conditions.push_back(std::move(c));
    return raw;
  }
  Onboarding* Tutorial(const std::string& name, int priority, std::vector<OnboardingStep*> steps) {
    auto* o = Asset<Onboarding>(name);
    o->Name = name;
    o->Priority = priority;
    // The steps run in the order given. A null entry is stored as an empty reference, which the
    // test of an empty step relies on.
    for (OnboardingStep* s : steps) o->Steps.emplace_back(s);
    return o;
  }
  template <class C>
  C* StartCondition(Onboarding* o) {
    auto c = std::make_unique<C>();
    auto* raw = c.get();
    o->Conditions.push_back(std::move(c));
    return raw;
  }
  // The popup with its item; no feature pending unless given.
  UIFeatureUnlockPopup* MakePopup(std::vector<FeatureUnlock*> features = {}) {
    engine::GameObject* item = Box("Item", "", 270, 480, 200);
    auto* itemComponent = item->AddComponent<UIFeatureUnlockItem>();
    engine::GameObject* label = Box("Title", "", 0, 0, 10);
    itemComponent->titleFeature.Reset(label->AddComponent<engine::Text>());
    itemComponent->origin.Reset(Box("Origin", "", 270, 480, 50));
    itemComponent->destiny.Reset(Box("Destiny", "", 0, 0, 10));
    // Hidden until the popup has a feature to announce. The item, its label and its two end points
    // are wired before the popup gets hold of it.
    item->SetActive(false);
    engine::GameObject* g = w().CreateGameObject("Popup");
    auto* popup = g->AddComponent<UIFeatureUnlockPopup>();
    popup->featureItem.Reset(itemComponent);
    for (FeatureUnlock* f : features) popup->featureUnlock.emplace_back(f);
    return popup;
  }
  // Made last, so that the blocker lies over every button of the scene.
  OnboardingController* MakeController(std::vector<Onboarding*> tutorials, UIFeatureUnlockPopup* popup) {
    MakeBlockerAndHand();
    engine::GameObject* g = w().CreateGameObject("Onboarding");
    auto* c = g->AddComponent<OnboardingController>();
    // The fields are filled after AddComponent but before the first frame is stepped, so the
    // controller has its blocker, popup and tutorials only from that frame on. A null popup is
    // allowed and leaves the reference empty.
    c->panelBlocker.Reset(blockerImage);
    c->uIFeatureUnlockPopup.Reset(popup);
    for (Onboarding* o : tutorials) c->onboardings.emplace_back(o);
    return c;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) w().Step();
  }
  void Tap(engine::Vector2 p) {
    auto& es = w().Service<engine::EventSystem>();
    // Press and release are fed together and handled in one frame, so two calls to Tap are two
    // full clicks on consecutive frames.
    es.FeedPointerDown(0, p);
    es.FeedPointerUp(0, p);
    w().Step();
  }
  // The save counts from 0 while stage conditions count from 1: SetStage(2) is stage 3 to a
  // condition.
  void SetStage(int zeroBased) { record<StageData>().stageLevel = zeroBased; }

  engine::GameObject* canvas = nullptr;
  engine::Image* blockerImage = nullptr;
  engine::GameObject* hand = nullptr;
  // Declared before subs and so destroyed after it: the callbacks that write here are released
  // while the list still exists.
  std::vector<std::string> clicks;
  std::vector<engine::Subscription> subs;
};

// The key is built from the words of the name, each with a capital first letter and the rest
// small, without spaces: "wIN   streak" gives WinStreak. Two tutorials whose names differ only in
// that way therefore share one completion.
TEST_F(OnboardingTest, TheCompletionKeyIgnoresSpacingAndCase) {
  Onboarding* tidy = Tutorial("Win Streak", 0, {});
  Onboarding* messy = Tutorial("wIN   streak", 0, {});
  EXPECT_EQ(tidy->CompletedKey(), "OnboardingWinStreakCompleted");
  EXPECT_EQ(messy->CompletedKey(), tidy->CompletedKey());
  tidy->MarkAsCompleted();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OnboardingWinStreakCompleted", 0), 1);
  EXPECT_TRUE(messy->IsCompleted());
}

TEST_F(OnboardingTest, ConditionKindsHoldAsTheirTablesSay) {
  SetStage(2);  // the third stage, 1-based
  struct StageCase {
    StageRequiredCondition::ComparisonType comparison;
    int level;
    bool met;
  };
  using C = StageRequiredCondition::ComparisonType;
  // Stage 3 against each level: 3 > 3 fails, 3 > 2 holds, 3 < 4 holds. The limits are strict on
  // both sides, and a comparison value outside the enum is never met.
  for (const StageCase& c : std::vector<StageCase>{{C::GreaterThan, 3, false},
                                                   {C::GreaterThan, 2, true},
                                                   {C::LessThan, 3, false},
                                                   {C::LessThan, 4, true},
                                                   {C::EqualTo, 3, true},
                                                   {C::EqualTo, 4, false},
                                                   {static_cast<C>(7), 3, false}}) {
    StageRequiredCondition s;
    s.Comparison = c.comparison;
    s.stageLevel = c.level;
    EXPECT_EQ(s.IsConditionMet(), c.met) << static_cast<int>(c.comparison) << " " << c.level;
  }

  struct KeyCase {
    int stored;  // -1: never written
    SettingKeyCondition::ComparisonType equalTo;
    bool met;
  };
  using K = SettingKeyCondition::ComparisonType;
  // A key never written reads as 0 and so meets False. The match is exact: a stored 2 is neither
  // True nor False.
  for (const KeyCase& c : std::vector<KeyCase>{{-1, K::False, true},
                                               {0, K::False, true},
                                               {1, K::True, true},
                                               {-1, K::True, false},
                                               {2, K::True, false},
                                               {2, K::False, false}}) {
    // Removes the value of the row before, so that a row with -1 really meets a missing key.
    engine::PlayerPrefs::DeleteKey("hint");
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("hint", c.stored);
    SettingKeyCondition k;
    k.settingKey = "hint";
    k.equalTo = c.equalTo;
    EXPECT_EQ(k.IsConditionMet(), c.met) << c.stored;
  }

  TimeWaitCondition now;
  // With nothing to wait for, the condition holds at once, before any frame has passed.
  now.timeToWait = 0;
  EXPECT_TRUE(now.IsConditionMet());

  // An empty reference counts as not met instead of failing. The same object is then asked again
  // after each change, which shows that the answer is worked out on every call and not remembered.
  OnboardingCompletedCondition unset;
  EXPECT_FALSE(unset.IsConditionMet());
  Onboarding* other = Tutorial("Guns", 0, {});
  unset.onboardingToCheck = engine::AssetRef<Onboarding>(other);
  EXPECT_FALSE(unset.IsConditionMet());
  other->MarkAsCompleted();
  EXPECT_TRUE(unset.IsConditionMet());
}

TEST_F(OnboardingTest, TheHigherPriorityStartsAndEqualPrioritiesKeepTheirOrder) {
  MakeButton("Play", 100, 100);
  OnboardingStep* wait = Step("Wait", "Play");
  // The click condition holds the step open. Without a condition the tutorial would be over before
  // ActiveOnboarding could be checked.
  ClickOn(wait);
  Onboarding* first = Tutorial("First", 1, {wait});
  Onboarding* second = Tutorial("Second", 1, {wait});
  Onboarding* urgent = Tutorial("Urgent", 5, {wait});
  // Priority counts only among tutorials that may start. This one has the highest, 5, but its
  // stage has not come, so the choice falls between two of priority 1 and the first in the list
  // wins.
  StartCondition<StageRequiredCondition>(urgent)->stageLevel = 9;  // not yet: stage 1
  OnboardingController* c = MakeController({first, second, urgent}, MakePopup());
  Steps(40);  // the popup completes half a second in
  EXPECT_EQ(c->ActiveOnboarding(), first);
  EXPECT_TRUE(blockerImage->raycastTarget);
}

TEST_F(OnboardingTest, ATutorialOfAPassedStageIsMarkedCompletedAndNeverShown) {
  struct Case {
    int stage0;  // saved, 0-based
    bool completed;
    bool starts;
  };
  // The condition asks for exactly stage 3. Saved 4 is stage 5, which can no longer match, so the
  // tutorial is written off; saved 2 is stage 3 and starts; saved 1 is stage 2 and stays open for
  // later.
  for (const Case& c : std::vector<Case>{{4, true, false}, {2, false, true}, {1, false, false}}) {
    SetStage(c.stage0);
    // The saved stage is part of the name, so each case has its own completion key and does not
    // see one set by an earlier case.
    auto* o = Tutorial("Stage Three " + std::to_string(c.stage0), 0, {});
    auto* s = StartCondition<StageRequiredCondition>(o);
    s->Comparison = StageRequiredCondition::ComparisonType::EqualTo;
    s->stageLevel = 3;
    o->MarkAsCompletedIfNeed();
    EXPECT_EQ(o->IsCompleted(), c.completed) << c.stage0;
    EXPECT_EQ(o->ShouldStart(), c.starts) << c.stage0;
  }
}

TEST_F(OnboardingTest, ATapPassesTheBlockerOnlyInsideTheStepButtonAndTheHandShowsAfterItsDelay) {
  MakeButton("Upgrades", 100, 100);
  MakeButton("Store", 400, 100);
  OnboardingStep* press = Step("Press upgrades", "Upgrades");
  // Only the first step has a delay. The hand is still hidden when the tutorial has just become
  // active, and the further 120 frames carry it past the 1.5 seconds.
  press->timeToShowCursor = 1.5f;
  ClickOn(press);
  OnboardingStep* thenStore = Step("Then the store", "Store");
  ClickOn(thenStore);
  Onboarding* o = Tutorial("Upgrades", 0, {press, thenStore});
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  ASSERT_EQ(c->ActiveOnboarding(), o);
  EXPECT_FALSE(hand->activeSelf());
  Steps(120);
  ASSERT_TRUE(hand->activeSelf());
  const engine::Vector3 at = hand->GetComponent<engine::RectTransform>()->position();
  // The button's position plus the cursor offset: 100 + 10 = 110 and 100 - 20 = 80.
  EXPECT_NEAR(at.x, 110, 0.01);
  EXPECT_NEAR(at.y, 80, 0.01);

  Tap({400, 100});  // the other button, behind the blocker
  Tap({300, 500});  // nowhere
  EXPECT_TRUE(clicks.empty());
  Tap({100, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"Upgrades"});
  Tap({100, 100});  // a second tap before the step moves on is swallowed
  Steps(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Upgrades"});
  EXPECT_EQ(c->CurrentStepIndex(), 1);
  ASSERT_TRUE(hand->activeSelf());  // no delay on the second step: the hand moves to its button
  EXPECT_NEAR(hand->GetComponent<engine::RectTransform>()->position().x, 410, 0.01);

  Tap({400, 100});
  Steps(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Upgrades", "Store"}));
  EXPECT_EQ(c->ActiveOnboarding(), nullptr);
  EXPECT_TRUE(o->IsCompleted());
  EXPECT_FALSE(blockerImage->raycastTarget);
  Tap({400, 100});  // the blocker is off: the button answers directly
  // The third click is this last tap. Both steps' clicks came through the blocker, this one with
  // the blocker no longer taking taps.
  EXPECT_EQ(clicks.size(), 3u);
}

// Covers both ways a button can be out of reach: its object is inactive, or it is active but not
// interactable.
TEST_F(OnboardingTest, ATapOnAStepButtonThatCannotBePressedYetKeepsThePassForTheNextTap) {
  // The hire button pops in late and the store's is locked for a while: a tap that cannot reach
  // them must not use up the blocker's single pass, or the player stays behind it for good.
  engine::Button* hire = MakeButton("Hire", 100, 100);
  engine::Button* store = MakeButton("Store", 400, 100);
  OnboardingStep* pressHire = Step("Press hire", "Hire");
  ClickOn(pressHire);
  OnboardingStep* pressStore = Step("Press the store", "Store");
  ClickOn(pressStore);
  Onboarding* o = Tutorial("Hire", 0, {pressHire, pressStore});
  OnboardingController* c = MakeController({o}, MakePopup());
  // Switched off after the scene is built and before the first frame, so the tutorial has to start
  // although its first button cannot be found on screen.
  hire->gameObject().SetActive(false);
  store->SetInteractable(false);
  Steps(40);
  ASSERT_EQ(c->ActiveOnboarding(), o);

  Tap({100, 100});
  Tap({100, 100});
  EXPECT_TRUE(clicks.empty());
  // The two taps before this had no effect, so the next one has to get through. If either had used
  // up the pass, clicks would stay empty and the step would never end.
  hire->gameObject().SetActive(true);
  Tap({100, 100});
  Steps(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Hire"});
  ASSERT_EQ(c->CurrentStepIndex(), 1);

  // The second step has a pass of its own, and a tap on the locked button must leave it unused
  // too.
  Tap({400, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"Hire"});
  store->SetInteractable(true);
  Tap({400, 100});
  Steps(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Hire", "Store"}));
  EXPECT_EQ(c->ActiveOnboarding(), nullptr);
  EXPECT_TRUE(o->IsCompleted());
  EXPECT_FALSE(blockerImage->raycastTarget);
}

TEST_F(OnboardingTest, StepsOfMetConditionsRunInOneFrameAndRaiseTheirEventsInOrder) {
  auto* first = resources().Add("First", std::make_unique<GameEventSO>());
  auto* second = resources().Add("Second", std::make_unique<GameEventSO>());
  std::vector<int> raised;
  first->RegisterListener(GameEventSO::SimpleListener([&] { raised.push_back(1); }));
  second->RegisterListener(GameEventSO::SimpleListener([&] { raised.push_back(2); }));
  // A step without conditions counts as met as soon as it starts, so both steps finish without any
  // input and the tutorial completes by itself.
  OnboardingStep* a = Step("A", "");
  a->OnActions.emplace_back(first);
  OnboardingStep* b = Step("B", "");
  b->OnActions.emplace_back(second);
  Onboarding* o = Tutorial("Instant", 0, {a, b});
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  // Comparing the whole list checks the order and also that each event is raised exactly once.
  EXPECT_EQ(raised, (std::vector<int>{1, 2}));
  EXPECT_TRUE(o->IsCompleted());
  EXPECT_EQ(c->ActiveOnboarding(), nullptr);
  EXPECT_FALSE(blockerImage->raycastTarget);
}

TEST_F(OnboardingTest, AGameEventCountsOnlyWhenRaisedAfterItsStepStarted) {
  auto* signal = resources().Add("Signal", std::make_unique<GameEventSO>());
  OnboardingStep* s = Step("Wait for signal", "");
  auto cond = std::make_unique<WaitForGameEventCondition>();
  cond->TargetEvent = engine::AssetRef<GameEventSO>(signal);
  s->Conditions.push_back(std::move(cond));
  Onboarding* o = Tutorial("Signalled", 0, {s});
  // The condition listens only from the start of its step and an earlier raise is not stored. If
  // it were, the tutorial would already be complete at the first check below.
  signal->Raise();  // before the step: not heard
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  ASSERT_EQ(c->ActiveOnboarding(), o);
  Steps(5);
  EXPECT_EQ(c->ActiveOnboarding(), o);
  signal->Raise();
  Steps(1);
  EXPECT_TRUE(o->IsCompleted());
}

TEST_F(OnboardingTest, AClickFromAnEarlierPassDoesNotCountAfterARestart) {
  engine::Button* play = MakeButton("Play", 100, 100);
  OnboardingStep* press = Step("Press", "Play");
  ButtonClickCondition* click = ClickOn(press);
  // A second condition of 100 seconds keeps the step from completing on the click, so there is
  // still a running tutorial to restart.
  TimeWaitCondition* wait = nullptr;
  {
    auto t = std::make_unique<TimeWaitCondition>();
    t->timeToWait = 100;
    wait = t.get();
    press->Conditions.push_back(std::move(t));
  }
  Onboarding* o = Tutorial("Restarted", 0, {press});
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  // Pressed directly on the button, past the blocker, since only the condition's memory of a click
  // matters here.
  play->Press();
  EXPECT_TRUE(click->IsConditionMet());
  // A restart has to clear what every condition has gathered: the click is forgotten and the
  // timer, already running for some frames, goes back to the start.
  c->RestartCurrentOnboarding();
  EXPECT_FALSE(click->IsConditionMet());
  EXPECT_LT(wait->timer, 0.1f);
}

// Nothing listens for clicks before a tutorial runs, so a click condition cannot be met at that
// point. The missing steps are not the reason: a tutorial with no steps and a met stage condition
// does start.
TEST_F(OnboardingTest, AButtonClickAmongTheStartConditionsKeepsATutorialFromStarting) {
  Onboarding* o = Tutorial("Never", 0, {});
  StartCondition<ButtonClickCondition>(o);
  EXPECT_FALSE(o->ShouldStart());
}

TEST_F(OnboardingTest, AnEmptyStepEndsTheTutorialUnfinishedWithItsCleanUpDoneAndTheBlockerOff) {
  engine::Button* play = MakeButton("Play", 100, 100);
  OnboardingStep* press = Step("Press", "Play");
  ClickOn(press);
  // The second entry is an empty reference, reached only once the first step has been completed by
  // a tap.
  Onboarding* o = Tutorial("Broken", 0, {press, nullptr});
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  ASSERT_EQ(c->ActiveOnboarding(), o);
  // Capturing begins after the tutorial has started, so the message found below comes from the tap
  // or the frames after it. It has to name the tutorial so that the broken asset can be found.
  engine::LogCapture log;
  Tap({100, 100});
  Steps(1);
  EXPECT_EQ(c->ActiveOnboarding(), nullptr);
  // Ending on an empty step is not completion, so nothing is saved and the tutorial may start
  // again later.
  EXPECT_FALSE(o->IsCompleted());
  EXPECT_FALSE(blockerImage->raycastTarget);
  EXPECT_TRUE(log.Contains("Broken"));
  play->Press();  // the player goes on: the button works
  // One click from the tap that passed the blocker and one from the direct press.
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(OnboardingTest, ATutorialLeftMidWayTakesItsListenersOffAndStartsAgainFromItsFirstStep) {
  engine::Button* play = MakeButton("Play", 100, 100);
  OnboardingStep* press = Step("Press", "Play");
  ClickOn(press);
  Onboarding* o = Tutorial("Left", 0, {press});
  OnboardingController* c = MakeController({o}, MakePopup());
  Steps(40);
  ASSERT_EQ(c->ActiveOnboarding(), o);
  // Destroys the controller in the middle of a step, after which c must not be used. Its clean-up
  // has to take the step's listener off the button, which outlives it.
  w().DestroyImmediate(&c->gameObject());
  EXPECT_EQ(play->onClick.Count(), 1);  // only the test's own counter is left
  EXPECT_FALSE(o->IsCompleted());
  // No progress is saved for a tutorial cut short, so it is free to start over.
  EXPECT_TRUE(o->ShouldStart());
}

TEST_F(OnboardingTest, FeaturesAreAnnouncedOneByOneBeforeAnyTutorial) {
  MakeButton("Guns Tab", 450, 60);
  auto* guns = Asset<FeatureUnlock>("Guns Feature");
  // Becomes part of the saved key in the same way as a tutorial's name: "guns tab" gives
  // FeatureGunsTabUnlocked.
  guns->keyName = "guns tab";
  guns->title = "NEW!";
  guns->buttonUnlock.objectID = "Guns Tab";
  auto* store = Asset<FeatureUnlock>("Store Feature");
  store->keyName = "store";
  store->buttonUnlock.objectID = "Nowhere";  // reported, never followed
  OnboardingStep* instant = Step("Instant", "");
  Onboarding* o = Tutorial("After Features", 0, {instant});
  UIFeatureUnlockPopup* popup = MakePopup({guns, store});
  MakeController({o}, popup);
  Steps(31);
  // The unlock is saved when the announcement begins, not when it ends: the popup is still busy
  // here. The second feature stays locked until its own turn.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FeatureGunsTabUnlocked", 0), 1);
  EXPECT_FALSE(store->IsUnlocked());
  EXPECT_FALSE(popup->IsCompleted());
  EXPECT_FALSE(o->IsCompleted());
  engine::LogCapture log;
  Steps(150);  // the first announcement flies to its tab; the second begins
  // A feature whose target button does not exist is still unlocked and leaves a log entry with the
  // missing id. It must not stall the queue, because tutorials wait for the popup to complete.
  EXPECT_TRUE(store->IsUnlocked());
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_FALSE(o->IsCompleted());
  Steps(150);
  EXPECT_TRUE(popup->IsCompleted());
  EXPECT_TRUE(o->IsCompleted());
}

TEST_F(OnboardingTest, NoPopupMeansNoTutorialInTheScene) {
  // This tutorial has no conditions and would complete by itself in any scene with a popup. The
  // controller waits for a popup to complete, so without one it never begins, even after 60 frames
  // where 40 are enough elsewhere.
  Onboarding* o = Tutorial("Orphan", 0, {Step("Instant", "")});
  MakeController({o}, nullptr);
  Steps(60);
  EXPECT_FALSE(o->IsCompleted());
}

}  // namespace
