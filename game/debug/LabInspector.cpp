/*
 * Fills the debug panel with buttons and one number field that act on the scene's lab and editing
 * tools. OnEnable builds a list of options from the tool references that are set and registers it
 * as a single container; OnDisable removes that container by the id kept in container_. The
 * options work on the tools through references captured by value, so they use no field of this
 * component once they are built.
 */
#include "game/debug/LabInspector.hpp"

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "game/debug/Lab.hpp"
#include "game/debug/MapEditor.hpp"
#include "game/debug/SnakeTestCreator.hpp"

namespace game {

namespace {

using engine::DebugOption;

// A button that calls `act` on the tool while it lives.
template <class T, class Act>
DebugOption Button(const engine::Ref<T>& tool, std::string member, std::string label, Act act) {
  DebugOption o;
  o.category = LabInspector::kCategory;
  o.member = std::move(member);
  o.label = std::move(label);
  o.kind = DebugOption::Kind::Action;
  // The reference is resolved at each press, so a button whose tool has been destroyed, for
  // example by the Dispose button, does nothing.
  o.invoke = [tool, act] {
    if (T* t = tool.Get()) act(*t);
  };
  return o;
}

}  // namespace

void LabInspector::OnEnable() {
  std::vector<DebugOption> options;
  if (lab) options.push_back(Button(lab, "Lab.SpawnEnemy", "Lab: Spawn Enemy", [](Lab& l) { l.SpawnEnemy(); }));
  if (mapEditor) {
    DebugOption distance;
    distance.category = kCategory;
    distance.member = "MapEditor.snakeDistace";
    distance.label = "Map Editor: Snake Distance";
    distance.kind = DebugOption::Kind::Float;
    engine::Ref<MapEditor> editor = mapEditor;
    distance.get = [editor]() -> engine::OptionValue { return editor ? editor->snakeDistace : 0.0f; };
    distance.set = [editor](const engine::OptionValue& v) {
      MapEditor* e = editor.Get();
      // A value that holds another type is ignored, since std::get<float> would throw on it.
      if (!e || !std::holds_alternative<float>(v)) return;
      e->snakeDistace = std::get<float>(v);
      // Writing the field alone would not move the snake; the editing branch of Validate passes
      // the new distance to its motor.
      e->Validate(false);
    };
    options.push_back(std::move(distance));
    options.push_back(
        Button(mapEditor, "MapEditor.CreateSnake", "Map Editor: Create Snake", [](MapEditor& e) { e.CreateSnake(); }));
    options.push_back(
        Button(mapEditor, "MapEditor.Dispose", "Map Editor: Dispose", [](MapEditor& e) { e.Dispose(false); }));
  }
  if (snakeTestCreator) {
    options.push_back(Button(snakeTestCreator, "SnakeTestCreator.CreateSnake", "Snake Test Creator: Create Snake",
                             [](SnakeTestCreator& c) { c.CreateSnake(); }));
    options.push_back(Button(snakeTestCreator, "SnakeTestCreator.ClearSnake", "Snake Test Creator: Clear Snake",
                             [](SnakeTestCreator& c) { c.ClearSnake(); }));
  }
  container_ = world().Service<engine::OptionsRegistry>().AddOptionContainer("LabInspector", std::move(options));
}

void LabInspector::OnDisable() {
  // A negative id means that nothing is registered, so a second call does nothing.
  if (container_ < 0) return;
  world().Service<engine::OptionsRegistry>().RemoveOptionContainer(container_);
  container_ = -1;
}

COILFIRE_REGISTER_CLASS(LabInspector, engine::Behaviour);

}  // namespace game
