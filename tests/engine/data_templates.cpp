/*
 * Checks templates: named recipes that build object trees in code, with JSON files that override
 * component fields. An instantiation looks up the recipe by name, runs it through a
 * TemplateBuilder, applies the overrides and only then lets the components wake, and several tests
 * depend on that order. The fixture registers one recipe under three names, so those templates
 * differ just in their override files. Recipes registered on a world's registry belong to that
 * world, while the one registered by macro serves all worlds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace tmpltest {

struct Ammo : engine::Asset {
  int weight = 1;
  COILFIRE_FIELDS(Ammo, weight)
};

struct Barrel : engine::Behaviour {
  // The override for Turret sets 2.5, so a barrel still at 1 was missed by the overrides.
  float length = 1;
  COILFIRE_FIELDS(Barrel, length)
};

struct Turret : engine::Behaviour {
  float turnSpeed = 90;
  int ammo = 10;
  engine::AssetRef<Ammo> ammoType;
  // Not in the field list: it is wired by the recipe and cannot be set from an override file.
  engine::Ref<Barrel> barrel;  // set by the recipe, inside the same tree
  // Stays at -1 until Awake runs, which separates "not woken" from "woken with the default of 90".
  float turnSpeedAtAwake = -1;
  bool barrelKnownAtAwake = false;
  void Awake() override {
    // Takes a snapshot at wake-up. Reading turnSpeed later could not show whether the override
    // came before or after Awake.
    turnSpeedAtAwake = turnSpeed;
    barrelKnownAtAwake = static_cast<bool>(barrel);
  }
  COILFIRE_FIELDS(Turret, turnSpeed, ammo, ammoType)
};

// Built as: Turret (Turret) / Mount / Barrel (Barrel).
engine::GameObject* BuildTurret(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Turret");
  auto* turret = root->AddComponent<Turret>();
  engine::GameObject* mount = b.CreateChild(*root, "Mount");
  mount->transform().SetLocalPosition({0, 1, 0});
  engine::GameObject* barrel = b.CreateChild(*mount, "Barrel");
  // The Turret was added first, when no Barrel existed yet. The reference can be known in Awake
  // only if waking waits until the recipe has finished.
  turret->barrel = barrel->AddComponent<Barrel>();
  return root;
}

}  // namespace tmpltest

COILFIRE_REGISTER_CLASS(tmpltest::Ammo, engine::Asset);
COILFIRE_REGISTER_CLASS(tmpltest::Barrel, engine::Behaviour);
COILFIRE_REGISTER_CLASS(tmpltest::Turret, engine::Behaviour);
// Runs before any test has made a world, so the recipe gets everything it needs from the builder.
COILFIRE_REGISTER_TEMPLATE("tmpltest.GlobalCrate", [](engine::TemplateBuilder& b) { return b.CreateRoot("Crate"); });

namespace {
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::TemplateRef;
using tmpltest::Barrel;
using tmpltest::Turret;

std::string AllLines(const LogCapture& log) {
  std::string out;
  for (const auto& l : log.Lines()) out += l.text + "\n";
  return out;
}

class DataTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Service<engine::Resources>().SetRoot(COILFIRE_TEST_ASSETS "/data/resources");
    auto heavy = std::make_unique<tmpltest::Ammo>();
    heavy->weight = 5;
    // The world owns the asset and heavyAmmo is a borrowed pointer to compare with. Heavy has to
    // exist before a Turret is instantiated, since its override refers to it.
    heavyAmmo = world.Service<engine::Resources>().Add("Heavy", std::move(heavy));
    templates().Register("Turret", tmpltest::BuildTurret);
    templates().Register("Faulty", tmpltest::BuildTurret);
    templates().Register("Truncated", tmpltest::BuildTurret);
  }
  engine::TemplateRegistry& templates() { return world.Service<engine::TemplateRegistry>(); }

  engine::World world;
  tmpltest::Ammo* heavyAmmo = nullptr;
};

TEST_F(DataTemplates, EachInstanceIsAnIndependentTreeWhoseReferencesPointInsideIt) {
  // The free function takes no world and builds in the current one. The second call passes the
  // identity rotation, with w first.
  GameObject* a = engine::Instantiate(TemplateRef("Turret"), {1, 0, 0}, engine::Euler({0, 90, 0}));
  GameObject* b = engine::Instantiate(TemplateRef("Turret"), {-5, 0, 2}, engine::Quaternion(1, 0, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  for (GameObject* root : {a, b}) {
    auto* turret = root->GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    ASSERT_TRUE(turret->barrel);
    EXPECT_TRUE(turret->barrel->transform().IsChildOf(root->transform())) << "the reference stays inside its copy";
    // The path starts below the root, so the root's own name is not part of it.
    EXPECT_EQ(root->transform().Find("Mount/Barrel"), &turret->barrel->transform());
  }
  EXPECT_NE(a->GetComponent<Turret>()->barrel.Get(), b->GetComponent<Turret>()->barrel.Get());
  EXPECT_NEAR(glm::distance(a->transform().position(), engine::Vector3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(b->transform().position(), engine::Vector3(-5, 0, 2)), 0, 1e-5);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);

  a->GetComponent<Turret>()->turnSpeed = 1;
  // 45 is the override's value: neither the 1 just written to the other copy nor the recipe's 90.
  EXPECT_EQ(b->GetComponent<Turret>()->turnSpeed, 45) << "no shared state between copies";
  world.DestroyImmediate(a);
  EXPECT_TRUE(b->GetComponent<Turret>()->barrel) << "destroying one copy leaves the other whole";
}

TEST_F(DataTemplates, OverridesApplyBeforeTheComponentsWake) {
  LogCapture log;
  GameObject* root = templates().Instantiate(TemplateRef("Turret"));
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  auto* turret = root->GetComponent<Turret>();
  EXPECT_EQ(turret->turnSpeed, 45);
  EXPECT_EQ(turret->ammo, 10) << "fields the file leaves out keep the recipe's values";
  EXPECT_EQ(turret->ammoType.Get(), heavyAmmo) << "asset references resolve through the world's resources";
  // A 90 here would mean that the overrides arrived after Awake, and a -1 that Awake did not run.
  EXPECT_EQ(turret->turnSpeedAtAwake, 45);
  EXPECT_TRUE(turret->barrelKnownAtAwake);
  // Two levels below the root, so overrides reach nested objects too.
  EXPECT_FLOAT_EQ(turret->barrel->length, 2.5f);
  EXPECT_TRUE(log.Lines().empty()) << AllLines(log);
}

TEST_F(DataTemplates, FaultyOverridesAreReportedAndTheRestApplied) {
  LogCapture log;
  GameObject* root = templates().Instantiate(TemplateRef("Faulty"));
  ASSERT_NE(root, nullptr);
  auto* turret = root->GetComponent<Turret>();
  // The rejected field falls back to 90 while ammo from the same file becomes 3, so one bad field
  // does not stop the next.
  EXPECT_EQ(turret->turnSpeed, 90);
  EXPECT_EQ(turret->ammo, 3);
  // One report for each kind of fault: a wrong value, a component the object lacks, an
  // unregistered class and a path that is not in the tree. The count below allows no further
  // lines.
  const char* reports[] = {
      "templates/Faulty.json ('.' tmpltest.Turret): field 'turnSpeed': expected a number, got a string",
      "templates/Faulty.json: object '.' of template 'Faulty' has no tmpltest.Barrel",
      "templates/Faulty.json: '.': 'tmpltest.NoSuchComponent' is not a registered component class",
      "templates/Faulty.json: template 'Faulty' has no object 'Missing/Child'",
  };
  for (const char* r : reports) EXPECT_TRUE(log.Contains(LogLevel::Warning, r)) << r << "\n" << AllLines(log);
  EXPECT_EQ(log.Lines().size(), std::size(reports)) << AllLines(log);

  log.Clear();
  ASSERT_NE(templates().Instantiate(TemplateRef("Truncated")), nullptr) << "a broken file only loses its overrides";
  EXPECT_TRUE(log.Contains("templates/Truncated.json: not valid JSON")) << AllLines(log);
}

TEST_F(DataTemplates, UnknownOrFailingTemplatesGiveNothing) {
  // Taken before any attempt, as the baseline for showing that failures leave no objects behind.
  const std::size_t before = world.ObjectCount();
  LogCapture log;
  EXPECT_EQ(engine::Instantiate(TemplateRef("NoSuchTemplate"), {0, 0, 0}, {1, 0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template named 'NoSuchTemplate'"));
  EXPECT_EQ(templates().Instantiate(TemplateRef()), nullptr);

  // Fails halfway on purpose, with a root and a component already made. The return type is spelled
  // out because a body that only throws would deduce void.
  templates().Register("Throws", [](engine::TemplateBuilder& b) -> GameObject* {
    b.CreateRoot("Half")->AddComponent<Barrel>();
    throw std::runtime_error("out of parts");
  });
  templates().Register("Empty", [](engine::TemplateBuilder&) -> GameObject* { return nullptr; });
  EXPECT_EQ(templates().Instantiate(TemplateRef("Throws")), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the recipe of template 'Throws' threw: out of parts"));
  EXPECT_EQ(templates().Instantiate(TemplateRef("Empty")), nullptr);
  // Has to come before the Loop template, which does succeed and leaves its objects in the world.
  EXPECT_EQ(world.ObjectCount(), before) << "a failed recipe leaves no half-built tree";

  templates().Register("Loop", [](engine::TemplateBuilder& b) {
    GameObject* root = b.CreateRoot("Loop");
    // The recipe instantiates itself, so just the nesting limit ends it. The innermost copy is
    // refused with an error, while the outer tree is still returned.
    b.Instantiate(TemplateRef("Loop"), *root);
    return root;
  });
  EXPECT_NE(templates().Instantiate(TemplateRef("Loop")), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "templates nest deeper than"));
}

TEST_F(DataTemplates, ParentsNestingAndInactiveRoots) {
  templates().Register("Battery", [](engine::TemplateBuilder& b) {
    GameObject* root = b.CreateRoot("Battery");
    // Nested copies are placed under the root being built. The same template is used twice to show
    // that the two do not share a barrel.
    b.Instantiate(TemplateRef("Turret"), *root);
    b.Instantiate(TemplateRef("Turret"), *root);
    return root;
  });
  templates().Register("Dormant", [](engine::TemplateBuilder& b) {
    // Set before the root is created, so the components added to it do not wake.
    b.SetRootActive(false);
    GameObject* root = b.CreateRoot("Dormant");
    root->AddComponent<Turret>();
    return root;
  });
  GameObject* holder = world.CreateGameObject("Holder");
  holder->transform().SetLocalPosition({10, 0, 0});
  // The parent stands at (10, 0, 0) and the world position asked is (10, 0, 5), so the local
  // position must come out as (0, 0, 5).
  GameObject* battery = templates().Instantiate(TemplateRef("Battery"), {10, 0, 5}, {1, 0, 0, 0}, &holder->transform());
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(battery->transform().parent(), &holder->transform());
  EXPECT_NEAR(glm::distance(battery->transform().localPosition(), engine::Vector3(0, 0, 5)), 0, 1e-5)
      << "the position asked is in world space";
  const auto turrets = battery->GetComponentsInChildren<Turret>();
  ASSERT_EQ(turrets.size(), 2u);
  for (Turret* t : turrets) {
    EXPECT_EQ(t->turnSpeedAtAwake, 45) << "nested copies get their overrides before waking too";
    // Each inner turret has to point at the barrel in its own subtree, not at that of its sibling.
    EXPECT_TRUE(t->barrel->transform().IsChildOf(t->transform()));
  }
  EXPECT_NE(turrets[0]->barrel.Get(), turrets[1]->barrel.Get());

  GameObject* dormant = templates().Instantiate(TemplateRef("Dormant"));
  ASSERT_NE(dormant, nullptr);
  EXPECT_FALSE(dormant->activeSelf());
  EXPECT_EQ(dormant->GetComponent<Turret>()->turnSpeedAtAwake, -1) << "not woken while inactive";
  dormant->SetActive(true);
  // Waking was postponed, not lost. The value is 90 and not 45, because the overrides belong to
  // the template named Turret and not to the component class.
  EXPECT_EQ(dormant->GetComponent<Turret>()->turnSpeedAtAwake, 90);
}

TEST_F(DataTemplates, StaticallyRegisteredTemplatesServeEveryWorld) {
  EXPECT_TRUE(templates().Has("tmpltest.GlobalCrate"));
  engine::World other;
  GameObject* crate = other.Service<engine::TemplateRegistry>().Instantiate(TemplateRef("tmpltest.GlobalCrate"));
  ASSERT_NE(crate, nullptr);
  // The fixture's world is alive at the same time, so this shows that the crate was built in the
  // world whose registry was asked.
  EXPECT_EQ(&crate->world(), &other);
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_FALSE(other.Service<engine::TemplateRegistry>().Has("Turret")) << "registered on the first world only";
}

}  // namespace
