/*
 * Registers two small class families and one lone class with the engine's registry, then checks
 * how a type selector lists candidates, accepts a selection, resolves a stored name and passes
 * through JSON. The tests look classes up by name, so they depend on the registrations at
 * namespace scope. Error paths are checked through a log capture as well as through the selection
 * that remains afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace seltest {

// A concrete base with a mixed family, and an abstract base.
class Launcher {
 public:
  virtual ~Launcher() = default;
};
// The names rocket and Rocket differ only in case. The list test expects rocket after Launcher and
// before Rocket, which a plain byte order would not give, since that puts capitals first.
class rocket : public Launcher {};
class Rocket : public Launcher {};
class Cannon : public Launcher {};
// Still abstract, yet registered like the concrete classes, and the list test expects it among the
// candidates.
class Arc : public Launcher {
 public:
  virtual void Fire() = 0;
};
class BigArc : public Arc {
 public:
  void Fire() override {}
};

class Handler {
 public:
  virtual ~Handler() = default;
  virtual void Run() = 0;
};
class SlowHandler : public Handler {
 public:
  void Run() override {}
};
class FastHandler : public Handler {
 public:
  void Run() override {}
};

class Unrelated {
 public:
  virtual ~Unrelated() = default;
};

COILFIRE_REGISTER_BASE(Launcher);
COILFIRE_REGISTER_CLASS(rocket, Launcher);
COILFIRE_REGISTER_CLASS(Rocket, Launcher);
COILFIRE_REGISTER_CLASS(Cannon, Launcher);
COILFIRE_REGISTER_CLASS(Arc, Launcher);
// BigArc names Arc as its base, so it belongs to Launcher's family only through two steps.
COILFIRE_REGISTER_CLASS(BigArc, Arc);
// The abstract form keeps Handler itself out of its own candidate list, whereas Launcher appears
// in its list.
COILFIRE_REGISTER_ABSTRACT_BASE(Handler);
COILFIRE_REGISTER_CLASS(SlowHandler, Handler);
COILFIRE_REGISTER_CLASS(FastHandler, Handler);
COILFIRE_REGISTER_BASE(Unrelated);

std::vector<std::string> Names(const std::vector<const engine::ClassInfo*>& types) {
  std::vector<std::string> out;
  for (const auto* t : types) out.emplace_back(t->name);
  return out;
}

const engine::ClassInfo* Info(const char* name) { return engine::ClassRegistry::Instance().Find(name); }

TEST(TypeHelper, ConcreteBaseIsListedWithItsWholeFamilySorted) {
  EXPECT_EQ(Names(game::TypeSelector<Launcher>::AllTypes()),
            (std::vector<std::string>{"Arc", "BigArc", "Cannon", "Launcher", "rocket", "Rocket"}));
}

TEST(TypeHelper, AbstractBaseListsOnlyItsSubclasses) {
  EXPECT_EQ(Names(game::TypeSelector<Handler>::AllTypes()), (std::vector<std::string>{"FastHandler", "SlowHandler"}));
}

TEST(TypeHelper, SelectorsOfOneBaseShareTheCachedList) {
  // Comparing addresses proves that both calls return the same list object, not two equal copies.
  EXPECT_EQ(&game::TypeSelector<Handler>::AllTypes(), &game::TypeHelper::GetTypes<Handler>());
  game::TypeSelector<Handler> a, b;
  EXPECT_EQ(a.SelectedTypeName, "FastHandler");  // the first candidate
  EXPECT_TRUE(a == b);
}

TEST(TypeSelector, SettingAnUnrelatedClassKeepsThePreviousSelection) {
  game::TypeSelector<Handler> s(Info("SlowHandler"));
  EXPECT_EQ(s.SelectedTypeName, "SlowHandler");
  engine::LogCapture log;
  s.SetSelectedType(Info("Unrelated"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Type Unrelated is not a subclass of Handler"));
  EXPECT_EQ(s.SelectedTypeName, "SlowHandler");
  EXPECT_EQ(s.SelectedType(), Info("SlowHandler"));
  EXPECT_EQ(s.ToString(), "SlowHandler");
}

TEST(TypeSelector, StoredNamesResolveOnlyInTheFamily) {
  game::TypeSelector<Handler> s;
  engine::LogCapture log;
  // Writing the field directly bypasses the check in SetSelectedType, so a bad name shows up only
  // when SelectedType resolves it.
  s.SelectedTypeName = "GoneHandler";
  EXPECT_EQ(s.SelectedType(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Type GoneHandler not found"));
  EXPECT_EQ(s.ToString(), "");
  s.SelectedTypeName = "Cannon";  // a real class, of another family
  EXPECT_EQ(s.SelectedType(), nullptr);
  // A cleared name means no selection: the answer is null as for a bad name, but nothing is
  // logged.
  s.SelectedTypeName.clear();
  log.Clear();
  EXPECT_EQ(s.SelectedType(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TypeSelector, ReadsAndWritesItsNameInData) {
  game::TypeSelector<Launcher> s(Info("BigArc"));
  EXPECT_EQ(s.WriteField(), nlohmann::json("BigArc"));
  engine::FieldReader reader("test");
  game::TypeSelector<Launcher> read;
  EXPECT_TRUE(read.ReadField(reader, nlohmann::json("Cannon")));
  EXPECT_EQ(read.SelectedType(), Info("Cannon"));
  EXPECT_FALSE(read == s);
  // A number is refused, and the Cannon read just before stays selected.
  EXPECT_FALSE(read.ReadField(reader, nlohmann::json(3)));
  EXPECT_EQ(read.SelectedTypeName, "Cannon");
}

}  // namespace seltest
