#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/player/GunnerSetup.hpp"
#include "game/player/PlayerAnimations.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/stage/GameManager.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

namespace gunner_tests {

// A gunner as the Gameplay scene makes it (model, animator, weapon set, animations, health), over
// the game's assets and a preference store in a temporary directory, with the run's flags fresh.
class GunnerFixture : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    ResetRun();
    BeforeGunner();
    gunner = world->CreateGameObject("Gunner");
    gunner->AddComponent<game::PlayerHealth>();
    game::GunnerSetup::Build(*world, *gunner);
    weapons = gunner->GetComponent<game::PlayerWeapons>();
    animations = gunner->GetComponent<game::PlayerAnimations>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(animations, nullptr);
    world->Step();  // the first frame: the animations find their animator and go idle
  }
  void TearDown() override {
    ResetRun();
    EconomyFixture::TearDown();
  }
  // Remote values and flags the gunner reads on its first frame.
  virtual void BeforeGunner() {}
  static void ResetRun() {
    game::RemoteVars::HasBats = true;
    game::RemoteVars::aimline = true;
  }

  void Seconds(float s) { world->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
  engine::Animator& anim() { return *animations->anim; }
  bool InState(const char* state) {
    engine::Animator& a = anim();
    return a.GetCurrentAnimatorStateInfo().IsName(state) ||
           (a.IsInTransition() && a.GetNextAnimatorStateInfo().IsName(state));
  }
  // A perk made in code under its name.
  template <class P>
  P* MakePerk(const std::string& name, const std::string& weaponClass) {
    auto perk = std::make_unique<P>();
    perk->weaponType.SelectedTypeName = weaponClass;
    return world->Service<engine::Resources>().Add(name, std::move(perk));
  }
  int CountObjects(const std::string& name) {
    int n = 0;
    for (engine::GameObject* g : world->RootObjects())
      if (g->name() == name) ++n;
    return n;
  }

  engine::GameObject* gunner = nullptr;
  game::PlayerWeapons* weapons = nullptr;
  game::PlayerAnimations* animations = nullptr;
};

}  // namespace gunner_tests
