// Templates of the eight body kinds (segment and scale), the new-kind pin, the heal orb and the
// shield spark. Each kind has its own scale colour and shape and, where it has one, its badge;
// the tuning of each kind is in the templates' override files.
#include <map>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/WorldText.hpp"
#include "game/snake/SegmentTag.hpp"
#include "game/snake/ShaderConfig.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeColliders.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/snake/kinds/SegmentArmored.hpp"
#include "game/snake/kinds/SegmentExplosive.hpp"
#include "game/snake/kinds/SegmentFurious.hpp"
#include "game/snake/kinds/SegmentHealer.hpp"
#include "game/snake/kinds/SegmentInvulnerable.hpp"
#include "game/snake/kinds/SegmentLayer.hpp"
#include "game/snake/kinds/SegmentRegenerator.hpp"
#include "game/snake/kinds/SegmentShielded.hpp"
#include "game/snake/kinds/SegmentTagCloser.hpp"
#include "game/toolkit/visual/LabelSize.hpp"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector3;

// A kind's material from the resources folder, or a plain one of the fallback colour.
engine::MaterialPtr KindMaterial(const std::string& name, const Color& fallback) {
  // Comes before the load and the Find below, so both run with the snake shaders already
  // registered.
  SnakeAnimations::RegisterShaders();
  if (auto* asset = engine::Resources::Load<engine::MaterialAsset>(name))
    if (const engine::MaterialPtr& m = asset->material()) return m;
  // Keeps one fallback per name for as long as the program runs. Looking up a new name inserts an
  // empty pointer, which the test below fills; a later call with the same name gets the same
  // material, and its colour is ignored.
  static std::map<std::string, engine::MaterialPtr> made;
  engine::MaterialPtr& m = made[name];
  if (!m) {
    // Uses the snake shader even for the fallback, since SubSegment writes its gradient and type
    // into a vector of whatever material it clones from here.
    m = engine::Material::Create(engine::Shader::Find(ShaderConfig::kShader), name);
    m->SetColor(fallback);
  }
  return m;
}

// Badges and orbs are plain coloured models, not scales: they keep one shared plain material.
engine::MaterialPtr PlainMaterial(const std::string& name, const Color& color) {
  // Keyed by name alone: asking for a known name with another colour returns the first colour. A
  // new badge colour therefore needs a new name.
  static std::map<std::string, engine::MaterialPtr> made;
  engine::MaterialPtr& m = made[name];
  if (!m) {
    m = engine::Material::Create(nullptr, name);
    m->SetColor(color);
  }
  return m;
}

// Adds a child with mesh and material at a position relative to `parent`. The renderer is returned
// so that a caller can attach more to the same child, as KindSubSegment does with the animations.
engine::MeshRenderer* Model(TemplateBuilder& b, GameObject& parent, const char* name, engine::MeshPtr mesh,
                            engine::MaterialPtr material, const Vector3& at = Vector3(0)) {
  GameObject* model = b.CreateChild(parent, name);
  model->transform().SetLocalPosition(at);
  model->AddComponent<engine::MeshFilter>(std::move(mesh));
  auto* r = model->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  return r;
}

// Adds a centred label as a child of `parent`. Each label made here gets the shared minimum pixel
// height; the text itself stays for the caller or the running segment to fill in.
engine::WorldText* Text(TemplateBuilder& b, GameObject& parent, const char* name, const Vector3& at, float size,
                        const Color& color) {
  GameObject* label = b.CreateChild(parent, name);
  label->transform().SetLocalPosition(at);
  auto* text = label->AddComponent<engine::WorldText>();
  text->color = color;
  text->size = size;
  text->minPixelHeight = kMinLabelPixels;
  text->anchor = engine::TextAnchor::MiddleCenter;
  return text;
}

// Builds the part common to the body kinds: a root, the segment component T and a white hit-point
// label 0.6 above the root. T must have an `hpText` field. The typed component is returned so that
// a kind can fill its own fields, and its gameObject() is the root to hand back.
template <class T>
T* KindSegment(TemplateBuilder& b, const char* name) {
  GameObject* root = b.CreateRoot(name);
  auto* segment = root->AddComponent<T>();
  segment->hpText.Reset(Text(b, *root, "HP", {0, 0.6f, 0}, 0.35f, Color(1, 1, 1, 1)));
  return segment;
}

// Builds a scale as two objects: the root carries the tag, the trigger and the SubSegment, and the
// child "Scale" carries the mesh and its animations. SubSegment searches its children for the
// renderer and the animations, so a kind's look can change without touching the root.
GameObject* KindSubSegment(TemplateBuilder& b, const char* name, const char* material, const Color& fallback,
                           engine::MeshPtr mesh) {
  GameObject* root = b.CreateRoot(name);
  root->SetTag("Enemy");
  // The trigger is 0.2 for every kind, whatever mesh is passed in, so a bigger scale isn't easier
  // to hit.
  AddTriggerSphere(*root, 0.2f);
  engine::MeshRenderer* r = Model(b, *root, "Scale", std::move(mesh), KindMaterial(material, fallback));
  // Sits on the renderer's own object, and both references below point there: effects act on the
  // visible model and leave the root with its trigger alone.
  auto* anim = r->gameObject().AddComponent<SnakeAnimations>();
  anim->snakeMeshRenderer.Reset(r);
  anim->snakeBodyTransform.Reset(&r->gameObject());
  // Added once the model is complete, because SubSegment::Awake looks for a renderer below this
  // root.
  root->AddComponent<SubSegment>();
  return root;
}

// The common scale shape, used by the shielded, invulnerable and healer kinds, which differ from
// each other in material. The other five pass a mesh of their own.
engine::MeshPtr Scale() { return engine::Mesh::Box({0.42f, 0.3f, 0.24f}); }

// ---- defensive kinds -------------------------------------------------------------------------

GameObject* Armored(TemplateBuilder& b) { return &KindSegment<SegmentArmored>(b, "Segment_Armored")->gameObject(); }

GameObject* Shielded(TemplateBuilder& b) {
  auto* s = KindSegment<SegmentShielded>(b, "Segment_Shielded");
  GameObject& root = s->gameObject();
  root.AddComponent<engine::Animator>();
  // An empty parent for the disc, so the segment can show or hide the whole badge through one
  // reference, however many models it is made of.
  GameObject* icon = b.CreateChild(root, "ShieldIcon");
  Model(b, *icon, "Disc", engine::Mesh::Cylinder(0.3f, 0.05f, 16), PlainMaterial("ShieldBadge", {0.55f, 0.85f, 1, 1}),
        {0, 0.32f, 0});
  s->shieldIcon.Reset(icon);
  return &root;
}

GameObject* Layer(TemplateBuilder& b) {
  auto* s = KindSegment<SegmentLayer>(b, "Segment_Layer");
  // The second label has the same height as the hit points but lies 0.45 away along z, so the two
  // numbers don't cover each other.
  s->txtNextLayer.Reset(Text(b, s->gameObject(), "NextLayer", {0, 0.6f, -0.45f}, 0.25f, Color(1, 0.85f, 0.5f, 1)));
  return &s->gameObject();
}

// The badge is two gold balls set 0.12 to either side of the middle, which together read as a
// lying eight. Both hang under one icon object, so a single reference covers the pair.
GameObject* Invulnerable(TemplateBuilder& b) {
  auto* s = KindSegment<SegmentInvulnerable>(b, "Segment_Invulnerable");
  GameObject* icon = b.CreateChild(s->gameObject(), "InfinityIcon");
  const engine::MaterialPtr gold = PlainMaterial("InfinityBadge", {1, 0.85f, 0.3f, 1});
  Model(b, *icon, "Left", engine::Mesh::Sphere(0.12f, 10, 6), gold, {-0.12f, 0.35f, 0});
  Model(b, *icon, "Right", engine::Mesh::Sphere(0.12f, 10, 6), gold, {0.12f, 0.35f, 0});
  s->infinityIcon.Reset(icon);
  return &s->gameObject();
}

// ---- active kinds ----------------------------------------------------------------------------

GameObject* Explosive(TemplateBuilder& b) {
  return &KindSegment<SegmentExplosive>(b, "Segment_Explosive")->gameObject();
}

GameObject* Furious(TemplateBuilder& b) { return &KindSegment<SegmentFurious>(b, "Segment_Furious")->gameObject(); }

GameObject* Healer(TemplateBuilder& b) {
  auto* s = KindSegment<SegmentHealer>(b, "Segment_Healer");
  // Two bars with swapped x and z sizes, 0.36 by 0.1 and 0.1 by 0.36, share one centre and form a
  // cross lying flat. Unlike the shield and infinity icons it isn't handed to the segment, so
  // SegmentHealer has no field to hide it by.
  GameObject* cross = b.CreateChild(s->gameObject(), "HealCross");
  const engine::MaterialPtr green = PlainMaterial("HealBadge", {0.3f, 0.95f, 0.4f, 1});
  Model(b, *cross, "Bar", engine::Mesh::Box({0.36f, 0.05f, 0.1f}), green, {0, 0.32f, 0});
  Model(b, *cross, "Post", engine::Mesh::Box({0.1f, 0.05f, 0.36f}), green, {0, 0.32f, 0});
  return &s->gameObject();
}

GameObject* Regenerator(TemplateBuilder& b) {
  return &KindSegment<SegmentRegenerator>(b, "Segment_Regenerator")->gameObject();
}

// ---- pieces the kinds make -------------------------------------------------------------------

GameObject* Pin(TemplateBuilder& b) {
  GameObject* root = b.CreateRoot("SegmentTag_Pin");
  auto* tag = root->AddComponent<SegmentTag>();
  // Flag, stick and label hang under this child rather than the root. The tag and its closer both
  // get a reference to it, so the visible pin can be handled apart from the root that carries the
  // components and the animator.
  GameObject* pin = b.CreateChild(*root, "Pin");
  Model(b, *pin, "Flag", engine::Mesh::Box({0.7f, 0.05f, 0.35f}), PlainMaterial("PinFlag", {1, 0.8f, 0.1f, 1}));
  // The stick is 1.2 long and centred 0.6 below the flag, so it reaches from the flag at height 0
  // down to -1.2.
  Model(b, *pin, "Stick", engine::Mesh::Cylinder(0.03f, 1.2f, 6), PlainMaterial("PinStick", {0.9f, 0.9f, 0.9f, 1}),
        {0, -0.6f, 0});
  Text(b, *pin, "Label", {0, 0.2f, 0}, 0.3f, Color(0.1f, 0.1f, 0.1f, 1))->text = "NEW";
  tag->pin.Reset(pin);
  tag->animator.Reset(root->AddComponent<engine::Animator>());
  root->AddComponent<SegmentTagCloser>()->pin.Reset(pin);
  return root;
}

// A bare model with no script: whoever makes an orb has to move it and destroy it, as
// SegmentHealer does with the one it sends.
GameObject* HealOrb(TemplateBuilder& b) {
  GameObject* root = b.CreateRoot("HealOrb");
  Model(b, *root, "Orb", engine::Mesh::Sphere(0.14f, 10, 6), PlainMaterial("HealOrb", {0.35f, 1, 0.45f, 1}));
  return root;
}

// Like the heal orb, only a model; its movement and its end are up to the maker.
GameObject* ShieldSpark(TemplateBuilder& b) {
  GameObject* root = b.CreateRoot("ShieldSpark");
  Model(b, *root, "Spark", engine::Mesh::Sphere(0.08f, 8, 5), PlainMaterial("ShieldSpark", {0.7f, 0.95f, 1, 1}));
  return root;
}

}  // namespace

// In each registration the name equals the one given to CreateRoot in the builder. Change both
// together, along with whatever asks for the template by that name.
COILFIRE_REGISTER_TEMPLATE("Segment_Armored", Armored);
COILFIRE_REGISTER_TEMPLATE("Segment_Shielded", Shielded);
COILFIRE_REGISTER_TEMPLATE("Segment_Layer", Layer);
COILFIRE_REGISTER_TEMPLATE("Segment_Invulnerable", Invulnerable);
COILFIRE_REGISTER_TEMPLATE("Segment_Explosive", Explosive);
COILFIRE_REGISTER_TEMPLATE("Segment_Furious", Furious);
COILFIRE_REGISTER_TEMPLATE("Segment_Healer", Healer);
COILFIRE_REGISTER_TEMPLATE("Segment_Regenerator", Regenerator);

// The scales differ only in name, material, colour and mesh, so each is a short lambda over
// KindSubSegment. Mesh and material are made when the lambda runs, not at registration. This box
// is wider and taller than the common one.
COILFIRE_REGISTER_TEMPLATE("SubSegment_Armored", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Armored", "Mat_SnakeSegment_Armored", {0.55f, 0.6f, 0.68f, 1},
                        engine::Mesh::Box({0.5f, 0.36f, 0.24f}));
});
COILFIRE_REGISTER_TEMPLATE("SubSegment_Shielded", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Shielded", "Mat_SnakeSegment_Shielded", {0.2f, 0.55f, 0.95f, 1}, Scale());
});
// Taller than the common scale, 0.42 against 0.3, with nearly the same width.
COILFIRE_REGISTER_TEMPLATE("SubSegment_Layer", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Layer", "Mat_SnakeSegment_Layer", {0.85f, 0.55f, 0.2f, 1},
                        engine::Mesh::Box({0.44f, 0.42f, 0.24f}));
});
COILFIRE_REGISTER_TEMPLATE("SubSegment_Invulnerable", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Invulnerable", "Mat_SnakeSegment_Invulnerable", {0.6f, 0.35f, 0.85f, 1},
                        Scale());
});
// A ball instead of a box, of the same 0.2 as the trigger.
COILFIRE_REGISTER_TEMPLATE("SubSegment_Explosive", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Explosive", "Mat_SnakeSegment_Explosive", {0.45f, 0.08f, 0.1f, 1},
                        engine::Mesh::Sphere(0.2f, 12, 8));
});
// Keeps the common height but is deeper, 0.3 against 0.24.
COILFIRE_REGISTER_TEMPLATE("SubSegment_Furious", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Furious", "Mat_SnakeSegment_Furious", {1, 0.45f, 0.05f, 1},
                        engine::Mesh::Box({0.46f, 0.3f, 0.3f}));
});
COILFIRE_REGISTER_TEMPLATE("SubSegment_Healer", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Healer", "Mat_SnakeSegment_Healer", {0.95f, 0.75f, 0.85f, 1}, Scale());
});
COILFIRE_REGISTER_TEMPLATE("SubSegment_Regenerator", [](TemplateBuilder& b) {
  return KindSubSegment(b, "SubSegment_Regenerator", "Mat_SnakeSegment_Regenerator", {0.35f, 0.85f, 0.65f, 1},
                        engine::Mesh::Cylinder(0.2f, 0.3f, 12));
});

// These pieces are no body kinds and have no matching scale template.
COILFIRE_REGISTER_TEMPLATE("SegmentTag_Pin", Pin);
COILFIRE_REGISTER_TEMPLATE("HealOrb", HealOrb);
COILFIRE_REGISTER_TEMPLATE("ShieldSpark", ShieldSpark);

}  // namespace game
