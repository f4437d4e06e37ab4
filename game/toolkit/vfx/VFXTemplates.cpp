// The effect templates. Their kinds, pool sizes and the manager's list are data
// (templates/<name>.json); the recipes give each effect its particle look.
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldText.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"
#include "game/toolkit/visual/LabelSize.hpp"

namespace game {
namespace {

// The settings that differ from one burst effect to the next; Burst fixes the rest. The recipes
// fill it by position, so the field order must match their lists: HitVFX's {0.4f, 0.3f, 6, 0.15f,
// 12, ...} means duration 0.4, lifetime 0.3, speed 6, size 0.15 and a burst of 12.
struct Look {
  // VFXBehavior releases the effect after this time and clears its particles on despawn, so a
  // duration below the lifetime would cut them off. HitVFX leaves a margin with 0.4 against 0.3.
  float duration;
  float lifetime;
  float speed;
  float size;
  int burst;
  engine::Color from;
  engine::Color to;
  engine::ShapeType shape;
};

engine::GameObject* Burst(engine::TemplateBuilder& b, const char* name, const Look& look) {
  engine::GameObject* root = b.CreateRoot(name);
  root->AddComponent<VFX>();
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->main.duration = look.duration;
  // OnSpawn starts the system each time the effect is handed out, so it must neither start by
  // itself nor repeat before the release.
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  ps->main.startColor = engine::MinMaxGradient(look.from, look.to);
  // With no steady emission, the burst set on the next line is the sole source of particles.
  ps->emission.rateOverTime = 0;
  ps->emission.SetBursts({engine::Burst{0, look.burst, 1, 0.01f, 1}});
  ps->shape.shapeType = look.shape;
  return root;
}

// Initialising this constant runs the lambda, so the recipes are registered without an explicit
// call.
const bool registered = [] {
  using engine::Color;
  engine::TemplateRegistry::RegisterGlobal("HitVFX", [](engine::TemplateBuilder& b) {
    return Burst(
        b, "HitVFX",
        {0.4f, 0.3f, 6, 0.15f, 12, Color(1, 0.9f, 0.4f, 1), Color(1, 0.5f, 0.1f, 1), engine::ShapeType::Hemisphere});
  });
  engine::TemplateRegistry::RegisterGlobal("HealVFX", [](engine::TemplateBuilder& b) {
    return Burst(
        b, "HealVFX",
        {1.0f, 0.8f, 1.5f, 0.25f, 16, Color(0.4f, 1, 0.5f, 1), Color(0.7f, 1, 0.8f, 1), engine::ShapeType::Circle});
  });
  engine::TemplateRegistry::RegisterGlobal("DeathVFX", [](engine::TemplateBuilder& b) {
    return Burst(
        b, "DeathVFX",
        {1.2f, 0.9f, 8, 0.4f, 40, Color(1, 0.3f, 0.1f, 1), Color(0.3f, 0.3f, 0.3f, 1), engine::ShapeType::Sphere});
  });
  // A body segment's burst of scales when it dies.
  engine::TemplateRegistry::RegisterGlobal("SegmentDeathVFX", [](engine::TemplateBuilder& b) {
    return Burst(
        b, "SegmentDeathVFX",
        {0.8f, 0.6f, 5, 0.22f, 18, Color(0.45f, 0.85f, 0.35f, 1), Color(1, 0.95f, 0.6f, 1), engine::ShapeType::Sphere});
  });
  engine::TemplateRegistry::RegisterGlobal("LevelUpVFX", [](engine::TemplateBuilder& b) {
    return Burst(b, "LevelUpVFX",
                 {1.5f, 1.2f, 3, 0.3f, 30, Color(1, 0.85f, 0.2f, 1), Color(1, 1, 1, 1), engine::ShapeType::Cone});
  });
  engine::TemplateRegistry::RegisterGlobal("FloatingTextVFX", [](engine::TemplateBuilder& b) {
    // This root gets no particle system and does not go through Burst, since VFXFeedback animates
    // the transform instead.
    engine::GameObject* root = b.CreateRoot("FloatingTextVFX");
    auto* fx = root->AddComponent<VFXFeedback>();
    // Each look is a separate child with its own colour and size; VFXFeedback activates the one
    // that matches the type.
    auto text = [&](const char* name, Color color, float size) {
      auto* t = b.CreateChild(*root, name)->AddComponent<engine::WorldText>();
      t->color = color;
      t->size = size;
      t->minPixelHeight = kMinLabelPixels;
      return engine::Ref<engine::WorldText>(t);
    };
    // VFXFeedback::Awake builds its map from these references, and a look left unset would show no
    // text.
    fx->feedbackNormal = text("Normal", Color(1, 1, 1, 1), 0.5f);
    fx->feedbackCritical = text("Critical", Color(1, 0.25f, 0.15f, 1), 0.75f);
    fx->feedbackHeal = text("Heal", Color(0.35f, 1, 0.45f, 1), 0.5f);
    fx->feedbackRegen = text("Regen", Color(0.5f, 0.9f, 1, 1), 0.4f);
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("Effects", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("Effects");
    // The manager builds its pools in Awake, so its template list has to be filled before that
    // runs.
    root->AddComponent<VFXManager>();
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
