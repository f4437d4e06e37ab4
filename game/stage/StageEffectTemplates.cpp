// The run's particle effects: the level-up burst at the gunner, the flash where the snake closes a
// gap, and the substage transition's effects in each theme's colours (the trail that runs along a
// new path, the dust where a new obstacle rises, the burst where an old one goes).
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {
namespace {

// The settings in which the effects differ. The templates below fill them by position, so a
// reordered field would silently change its meaning there.
struct Emitter {
  float duration;
  float lifetime;
  float speed;
  float size;
  int count;  // a burst's particles, or a looping emitter's per second
  engine::Color from;
  engine::Color to;
  engine::ShapeType shape;
  bool loop;
};

// Builds a root object with a particle system from the settings. It returns the system, not the
// object, so that a template can still adjust it before handing over the object.
engine::ParticleSystem* Effect(engine::TemplateBuilder& b, const std::string& name, const Emitter& e) {
  engine::GameObject* root = b.CreateRoot(name);
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->main.duration = e.duration;
  ps->main.loop = e.loop;
  ps->main.startLifetime = e.lifetime;
  ps->main.startSpeed = e.speed;
  ps->main.startSize = e.size;
  ps->main.startColor = engine::MinMaxGradient(e.from, e.to);
  // Emitted particles stay where they are when the emitter moves on, which is what lets a moving
  // one leave a trail.
  ps->main.simulationSpace = engine::SimulationSpace::World;
  // The count goes to one of two modes: 90 on a looping emitter is a rate of 90 per second, while
  // 40 on a one-shot is a rate of 0 and a burst of 40.
  ps->emission.rateOverTime = e.loop ? static_cast<float>(e.count) : 0.0f;
  if (!e.loop) ps->emission.SetBursts({engine::Burst{0, e.count, 1, 0.01f, 1}});
  ps->shape.shapeType = e.shape;
  ps->shape.radius = 0.5f;
  return ps;
}

// The theme's name, used as the ending of its template names, and its two colours.
struct ThemeColours {
  const char* theme;
  engine::Color bright;
  engine::Color deep;
};

// Initialising this constant runs the lambda and so registers the templates without an explicit
// call.
const bool registered = [] {
  using engine::Color;
  using engine::ShapeType;
  engine::TemplateRegistry::RegisterGlobal("LevelUpBurst", [](engine::TemplateBuilder& b) {
    return &Effect(
                b, "LevelUpBurst",
                {1.2f, 1.0f, 4, 0.3f, 40, Color(1, 0.85f, 0.2f, 1), Color(1, 1, 0.8f, 1), ShapeType::Hemisphere, false})
                ->gameObject();
  });
  engine::TemplateRegistry::RegisterGlobal("SegmentJoinBurst", [](engine::TemplateBuilder& b) {
    return &Effect(b, "SegmentJoinBurst",
                   {0.5f, 0.4f, 2.5f, 0.18f, 14, Color(1, 1, 1, 1), Color(0.6f, 1, 0.6f, 1), ShapeType::Sphere, false})
                ->gameObject();
  });
  engine::TemplateRegistry::RegisterGlobal("ObstacleBurst", [](engine::TemplateBuilder& b) {
    engine::ParticleSystem* ps = Effect(b, "ObstacleBurst",
                                        {0.8f, 0.7f, 5, 0.3f, 24, Color(0.55f, 0.5f, 0.45f, 1),
                                         Color(0.3f, 0.28f, 0.25f, 1), ShapeType::Hemisphere, false});
    // The object removes itself when the burst stops, so the code that spawns it has no clean-up
    // to do.
    ps->main.stopAction = engine::StopAction::Destroy;
    return &ps->gameObject();
  });
  static const ThemeColours themes[] = {
      {"Forest", Color(0.55f, 1, 0.4f, 1), Color(0.15f, 0.6f, 0.2f, 1)},
      {"Desert", Color(1, 0.85f, 0.45f, 1), Color(0.85f, 0.55f, 0.2f, 1)},
      {"Hallowen", Color(1, 0.55f, 0.1f, 1), Color(0.55f, 0.15f, 0.7f, 1)},
      {"Aurora", Color(0.5f, 1, 0.95f, 1), Color(0.45f, 0.4f, 1, 1)},
  };
  for (const ThemeColours& t : themes) {
    // The name is put together from prefix and theme, as in PathTrail_Forest. Code that asks for a
    // template has to match the spelling in the table above exactly.
    const std::string theme = t.theme;
    // The string is local to one turn of the loop, so the builder keeps its own copy; a reference
    // would dangle if the builder ran later.
    engine::TemplateRegistry::RegisterGlobal("PathTrail_" + theme, [t, theme](engine::TemplateBuilder& b) {
      engine::ParticleSystem* ps =
          Effect(b, "PathTrail_" + theme, {1, 0.9f, 1.2f, 0.35f, 90, t.bright, t.deep, ShapeType::Sphere, true});
      // Has to follow Effect, which sets a radius of 0.5 on each system.
      ps->shape.radius = 0.4f;
      return &ps->gameObject();
    });
    engine::TemplateRegistry::RegisterGlobal("ObstacleRise_" + theme, [t, theme](engine::TemplateBuilder& b) {
      engine::ParticleSystem* ps =
          Effect(b, "ObstacleRise_" + theme, {1, 0.9f, 3, 0.3f, 30, t.deep, t.bright, ShapeType::Hemisphere, false});
      // The dust does not start along with its object but waits to be played.
      ps->main.playOnAwake = false;
      return &ps->gameObject();
    });
  }
  return true;
}();

}  // namespace
}  // namespace game
