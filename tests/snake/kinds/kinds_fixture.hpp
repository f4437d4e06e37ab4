#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SegmentTag.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/kinds/SegmentHealer.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "tests/data/economy/EconomyFixture.hpp"
#include "tests/support/Arena.hpp"

namespace game::testing {

// The game's own assets over a preference store in a temporary directory, a run manager
// (difficulty 1, so TotalHp = BaseHp) and a straight 60-unit path along +Z; snakes are built from
// the shipped templates.
class KindsWorld : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    world_.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    SnakeAudio::playSfx = [this](int type, float) { sounds_.push_back(type); };
    SnakeAudio::soundAllowed = [] { return true; };
    SegmentTag::seenSegments = [this] { return &seen_; };
    SegmentTag::saveAllProgress = [] {};
    gm_ = arena::Manager(world_);
    path_ = arena::Path(world_, {{0, 0, 0}, {0, 0, 60}}, arena::kShortPath);
  }

  void TearDown() override {
    SnakeAudio::Reset();
    SegmentTag::seenSegments = nullptr;
    SegmentTag::saveAllProgress = nullptr;
    EconomyFixture::TearDown();
  }

  // Builds the snake, gives every body segment `baseHp` full hit points, then runs one frame so
  // that the kinds' start steps (shield points, first layer) have run.
  SnakeController* Build(std::vector<std::string> kinds, int baseHp = 100, float speed = 1) {
    SnakeSO* def = arena::Definition(world_, "KindsSnake" + std::to_string(++made_), std::move(kinds), speed);
    SnakeController* snake = SnakeBuilder::CreateSnake(def, path_, 20);
    if (!snake) return nullptr;
    for (Segment* s : snake->OnlyBodySegments()) {
      s->SetBaseHp(baseHp);
      s->SetCurrentHP(s->TotalHp());
    }
    world_.Step();
    return snake;
  }

  template <class T = Segment>
  T* Body(SnakeController* snake, int i) {
    return dynamic_cast<T*>(snake->OnlyBodySegments().at(static_cast<std::size_t>(i)));
  }

  void StepSeconds(float seconds) { world_.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  int SoundsOf(int type) const {
    int n = 0;
    for (int t : sounds_) n += t == type;
    return n;
  }

  // The numbers a segment shows, as (amount, feedback).
  struct Shown {
    std::vector<std::pair<float, TypeFeedback>> numbers;
    engine::Subscription sub;
  };
  std::unique_ptr<Shown> Watch(Segment* s) {
    auto w = std::make_unique<Shown>();
    Shown* raw = w.get();
    w->sub = s->OnHitShown.Subscribe([raw](float a, TypeFeedback f) { raw->numbers.emplace_back(a, f); });
    return w;
  }

  engine::World& world_ = *world;
  GameManager* gm_ = nullptr;
  SnakePath* path_ = nullptr;
  std::vector<int> sounds_;
  std::vector<std::string> seen_;
  int made_ = 0;
};

}  // namespace game::testing
