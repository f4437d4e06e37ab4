/*
 * Checks the class registry: dotted names, abstract classes, derivation queries, creation by name
 * and the adding of components by name. The macros below fill one process-wide registry during
 * static initialization, and the tests then query it through ClassRegistry::Instance(). Each macro
 * line names a class and its direct parent, so the longer chains come from following those links.
 * Refusals show up as a null result together with an error in a LogCapture, which has to exist
 * before the call that reports. The last test adds an entry to the shared registry, and that entry
 * stays for the rest of the process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace datatest {

// A weapon family shaped like the game's: an abstract root, an abstract intermediate, guns.
class Weapon {
 public:
  // Virtual because Create hands out objects through a base pointer, and destroying a Pistol that
  // way needs dynamic dispatch.
  virtual ~Weapon() = default;
  virtual int Damage() const = 0;
};
class Firearm : public Weapon {
 public:
  int Damage() const override { return 1; }
  // Still pure, so Firearm stays abstract although it implements Damage().
  virtual int Rounds() const = 0;
};
class Pistol : public Firearm {
 public:
  int Rounds() const override { return 12; }
};
class Bazooka : public Firearm {
 public:
  int Damage() const override { return 50; }
  int Rounds() const override { return 1; }
};
class HomingBazooka : public Bazooka {
 public:
  // Rounds() is inherited from Bazooka. The 60 here against Bazooka's 50 lets a test tell which of
  // the two was really built.
  int Damage() const override { return 60; }
};
class Knife : public Weapon {
 public:
  int Damage() const override { return 3; }
};

// Unrelated family, to be refused where a weapon is asked for.
class Skill {
 public:
  virtual ~Skill() = default;
};
class Dash : public Skill {};

// Multiple inheritance: the upcast must adjust the pointer.
class Tagged {
 public:
  virtual ~Tagged() = default;
  int tagValue = 7;
};
// Tagged comes first, so with the usual object layouts the Knife part does not start at the
// object's address. Treating the address of the whole object as a Weapon pointer would then reach
// the wrong subobject.
class TaggedKnife : public Tagged, public Knife {};

class Spinner : public engine::Behaviour {
 public:
  int awakeCount = 0;
  // Counts the wake-ups, so a test can see both that Awake ran and that it did not run twice.
  void Awake() override { ++awakeCount; }
};

}  // namespace datatest

// Registered from outside the namespace, so the full names are "datatest.<class>".
COILFIRE_REGISTER_BASE(datatest::Weapon);
// Abstract classes are registered as well: they take part in derivation queries and listings but
// cannot be created.
COILFIRE_REGISTER_CLASS(datatest::Firearm, datatest::Weapon);
COILFIRE_REGISTER_CLASS(datatest::Pistol, datatest::Firearm);
COILFIRE_REGISTER_CLASS(datatest::Bazooka, datatest::Firearm);
COILFIRE_REGISTER_CLASS(datatest::HomingBazooka, datatest::Bazooka);
COILFIRE_REGISTER_CLASS(datatest::Knife, datatest::Weapon);
// Only the Knife side is declared to the registry. Tagged is not registered, so it has to be
// reached by dynamic_cast.
COILFIRE_REGISTER_CLASS(datatest::TaggedKnife, datatest::Knife);
COILFIRE_REGISTER_BASE(datatest::Skill);
COILFIRE_REGISTER_CLASS(datatest::Dash, datatest::Skill);
COILFIRE_REGISTER_CLASS(datatest::Spinner, engine::Behaviour);

namespace {
using engine::ClassRegistry;
using engine::LogCapture;
using engine::LogLevel;

// Keeps the order of the input, so comparing the result with a literal list checks the sorting as
// well as the membership.
std::vector<std::string> Names(const std::vector<const engine::ClassInfo*>& infos) {
  std::vector<std::string> out;
  for (const auto* i : infos) out.push_back(i->name);
  return out;
}

TEST(DataClassRegistry, QualifiedNamesBecomeDottedFullNames) {
  const auto& reg = ClassRegistry::Instance();
  const auto* pistol = reg.Find("datatest.Pistol");
  ASSERT_NE(pistol, nullptr);
  EXPECT_EQ(pistol->ShortName(), "Pistol");
  EXPECT_EQ(reg.InfoOf<datatest::Pistol>(), pistol);
  EXPECT_EQ(reg.Find("Pistol"), nullptr) << "a short name is not the stored full name";
  // The leading "::" is dropped rather than turned into a dot, and each inner "::" becomes one
  // dot.
  EXPECT_EQ(engine::detail::RegisteredName("::Brightforge::Helpers::ListHelper"), "Brightforge.Helpers.ListHelper");
  datatest::HomingBazooka homing;
  const datatest::Weapon& asWeapon = homing;
  // The static type here is Weapon, so the name has to come from the object's runtime type.
  EXPECT_EQ(reg.NameOf(asWeapon), "datatest.HomingBazooka") << "the dynamic class's name";
}

TEST(DataClassRegistry, AbstractClassesHaveNoFactory) {
  const auto& reg = ClassRegistry::Instance();
  EXPECT_FALSE(reg.Find("datatest.Weapon")->IsCreatable());
  EXPECT_FALSE(reg.Find("datatest.Firearm")->IsCreatable());
  EXPECT_TRUE(reg.Find("datatest.Pistol")->IsCreatable());
  LogCapture log;
  // Firearm does derive from Weapon, so the family check cannot be what refuses it; the missing
  // factory is.
  EXPECT_EQ(reg.Create<datatest::Weapon>("datatest.Firearm"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "datatest.Firearm is abstract"));
}

TEST(DataClassRegistry, SubclassesAreTransitiveSortedByShortNameAndExcludeTheBase) {
  const auto& reg = ClassRegistry::Instance();
  // Firearm is listed although it is abstract, and TaggedKnife is found two links down through
  // Knife. Weapon itself is left out.
  EXPECT_EQ(Names(reg.SubclassesOf<datatest::Weapon>()),
            (std::vector<std::string>{"datatest.Bazooka", "datatest.Firearm", "datatest.HomingBazooka",
                                      "datatest.Knife", "datatest.Pistol", "datatest.TaggedKnife"}));
  EXPECT_EQ(Names(reg.SubclassesOf("datatest.Bazooka")), (std::vector<std::string>{"datatest.HomingBazooka"}));
  EXPECT_TRUE(reg.SubclassesOf("datatest.Pistol").empty());
  // An unknown base gives an empty list, the same answer as a known class without subclasses.
  EXPECT_TRUE(reg.SubclassesOf("datatest.NoSuchBase").empty());
}

TEST(DataClassRegistry, DerivationQueries) {
  const auto& reg = ClassRegistry::Instance();
  struct Case {
    const char* name;
    const char* base;
    bool derives;
    bool subclass;
  };
  // The two queries differ just for a class against itself: Pistol / Pistol derives but is not a
  // subclass. Unknown names answer false to both. Spinner was registered under Behaviour, so its
  // Component row also needs the engine's own link, which is stored without a namespace prefix.
  const Case cases[] = {
      {"datatest.HomingBazooka", "datatest.Weapon", true, true},
      {"datatest.HomingBazooka", "datatest.Firearm", true, true},
      {"datatest.Pistol", "datatest.Pistol", true, false},
      {"datatest.Knife", "datatest.Firearm", false, false},
      {"datatest.Dash", "datatest.Weapon", false, false},
      {"datatest.Weapon", "datatest.Pistol", false, false},
      {"datatest.Nothing", "datatest.Weapon", false, false},
      {"datatest.Spinner", "Component", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.base);
    EXPECT_EQ(reg.DerivesFrom(c.name, c.base), c.derives);
    EXPECT_EQ(reg.IsSubclassOf(c.name, c.base), c.subclass);
  }
}

TEST(DataClassRegistry, CreateMakesTheNamedClassAsTheBase) {
  const auto& reg = ClassRegistry::Instance();
  auto bazooka = reg.Create<datatest::Weapon>("datatest.HomingBazooka");
  ASSERT_NE(bazooka, nullptr);
  EXPECT_EQ(bazooka->Damage(), 60);
  EXPECT_NE(dynamic_cast<datatest::HomingBazooka*>(bazooka.get()), nullptr);
  // The requested base may be an abstract class in the middle of the family; Rounds() is not
  // reachable through Weapon.
  auto firearm = reg.Create<datatest::Firearm>("datatest.Pistol");
  ASSERT_NE(firearm, nullptr);
  EXPECT_EQ(firearm->Rounds(), 12);
}

TEST(DataClassRegistry, UpcastAdjustsForMultipleInheritance) {
  const auto& reg = ClassRegistry::Instance();
  auto weapon = reg.Create<datatest::Weapon>("datatest.TaggedKnife");
  ASSERT_NE(weapon, nullptr);
  // A virtual call through a wrongly adjusted pointer would not reach Knife's 3.
  EXPECT_EQ(weapon->Damage(), 3);
  // A cross-cast from the Weapon part to its sibling Tagged. It works through the complete object,
  // and the 7 shows that the Tagged part was constructed too.
  auto* tagged = dynamic_cast<datatest::Tagged*>(weapon.get());
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->tagValue, 7);
}

TEST(DataClassRegistry, CheckedFormsRefuseNamesOutsideTheBase) {
  const auto& reg = ClassRegistry::Instance();
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"datatest.Dash", "Type datatest.Dash is not a subclass of datatest.Weapon"},
      {"datatest.Missing", "Type datatest.Missing not found"},
      {"", "Type  not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Resolve and Create are given the same name, since both must apply the check against the
    // base.
    EXPECT_EQ(reg.Resolve<datatest::Weapon>(c.name), nullptr);
    EXPECT_EQ(reg.Create<datatest::Weapon>(c.name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
  // A base that is itself in the family but above the class: refused too.
  LogCapture log;
  // Pistol and Bazooka are siblings under Firearm, so a common ancestor is not enough. The next
  // line shows that a class is accepted as its own base.
  EXPECT_EQ(reg.Resolve<datatest::Bazooka>("datatest.Pistol"), nullptr);
  EXPECT_NE(reg.Resolve<datatest::Bazooka>("datatest.Bazooka"), nullptr);
}

TEST(DataClassRegistry, ComponentsAreAddedByName) {
  engine::World world;
  auto* g = world.CreateGameObject("Holder");
  engine::Component* c = engine::AddComponentByName(*g, "datatest.Spinner");
  ASSERT_NE(c, nullptr);
  auto* spinner = g->GetComponent<datatest::Spinner>();
  // Compares the typed lookup with the returned Component pointer: both must be the same object.
  EXPECT_EQ(spinner, c);
  EXPECT_EQ(spinner->awakeCount, 1) << "added like AddComponent: Awake runs inside the call";

  LogCapture log;
  EXPECT_EQ(engine::AddComponentByName(*g, "datatest.Pistol"), nullptr) << "not a component";
  EXPECT_EQ(engine::AddComponentByName(*g, "Behaviour"), nullptr) << "abstract";
  // The one component is the Spinner, so the two refused calls left nothing attached. Each of them
  // logs one error.
  EXPECT_EQ(g->components().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(DataClassRegistry, ASecondClassUnderATakenNameIsReportedAndIgnored) {
  auto& reg = ClassRegistry::Instance();
  const auto* before = reg.Find("datatest.Pistol");
  // Dash is offered under Pistol's name. The capture opens after this call, so the checks expect
  // the error from the lookup that follows, not from Add.
  reg.Add(engine::detail::MakeClassInfo<datatest::Dash, datatest::Skill>("datatest.Pistol", false));
  LogCapture log;
  EXPECT_EQ(reg.Find("datatest.Pistol"), before);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Class name 'datatest.Pistol' is registered twice"));
  // The first entry's factory must survive as well as its info pointer; a Dash is not a Weapon and
  // could not be returned here.
  auto weapon = reg.Create<datatest::Weapon>("datatest.Pistol");
  EXPECT_NE(dynamic_cast<datatest::Pistol*>(weapon.get()), nullptr);
}

}  // namespace
