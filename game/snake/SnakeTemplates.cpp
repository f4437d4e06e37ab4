// The snake's templates: the root, head, tail, and the basic body segment with its scale. Their
// looks (materials) come from the resources folder; a missing material falls back to a plain one.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/WorldText.hpp"
#include "game/snake/ParticleEmitterOnAttack.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/ShaderConfig.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeColliders.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeHeadSelector.hpp"
#include "game/snake/SnakeSounds.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/toolkit/visual/LabelSize.hpp"

namespace game {
namespace {

// Prefers the material from resources and otherwise builds one in the fallback colour. A name that
// has already fallen back returns the same material, so the first colour given for that name
// stays.
engine::MaterialPtr LoadMaterial(const char* name, const engine::Color& fallback) {
  SnakeAnimations::RegisterShaders();
  if (auto* asset = engine::Resources::Load<engine::MaterialAsset>(name))
    if (const engine::MaterialPtr& m = asset->material()) return m;
  static std::map<std::string, engine::MaterialPtr> made;
  // Indexing inserts an empty entry for a new name; the reference lets the lines below fill that
  // entry in place.
  engine::MaterialPtr& m = made[name];
  if (!m) {
    m = engine::Material::Create(engine::Shader::Find(ShaderConfig::kShader), name);
    m->SetColor(fallback);
  }
  return m;
}

// Puts the mesh on a child of its own and returns the renderer, through which callers reach that
// child's transform and game object to place it or add components.
engine::MeshRenderer* AddModel(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name,
                               engine::MeshPtr mesh, engine::MaterialPtr material) {
  engine::GameObject* model = b.CreateChild(parent, name);
  model->AddComponent<engine::MeshFilter>(std::move(mesh));
  auto* r = model->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  return r;
}

engine::WorldText* AddHpText(engine::TemplateBuilder& b, engine::GameObject& parent) {
  engine::GameObject* label = b.CreateChild(parent, "HP");
  label->transform().SetLocalPosition(engine::Vector3(0, 0.6f, 0));
  auto* text = label->AddComponent<engine::WorldText>();
  text->color = engine::Color(1, 1, 1, 1);
  text->size = 0.35f;
  text->minPixelHeight = kMinLabelPixels;
  text->anchor = engine::TextAnchor::MiddleCenter;
  return text;
}

// The roll the body's scales make when the snake dies, on the head's and the tail's models too.
void AddDeathLook(engine::GameObject& model, engine::MeshRenderer& renderer) {
  // The renderer and the object may belong to different levels: a head passes its model object
  // with the skull's renderer, so eyes, horns and crest, being children of that object, follow its
  // transform. The tail passes one object for both.
  auto* anim = model.AddComponent<SnakeAnimations>();
  anim->snakeMeshRenderer.Reset(&renderer);
  anim->snakeBodyTransform.Reset(&model);
}

// Wires the chain from controller to sounds to audio source on a single object.
engine::GameObject* SnakeRoot(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Snake");
  auto* source = root->AddComponent<engine::AudioSource>();
  source->loop = true;
  // Starting is left to SnakeSounds, which sets the clip and checks SnakeAudio::Allowed first.
  source->playOnAwake = false;
  source->volume = SnakeAudio::kVolume;
  auto* sounds = root->AddComponent<SnakeSounds>();
  sounds->audioSource.Reset(source);
  auto* controller = root->AddComponent<SnakeController>();
  controller->sound.Reset(sounds);
  return root;
}

// The root carries the tag, trigger and Segment, and the three looks are children of it. Switching
// looks therefore only toggles children and leaves the collider and the part itself untouched.
engine::GameObject* Head(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Head");
  root->SetTag("Enemy");
  AddTriggerSphere(*root, 0.3f);
  auto* selector = root->AddComponent<SnakeHeadSelector>();
  // Loaded once here and shared by the three heads, unlike the skull material, which differs for
  // each.
  const engine::MaterialPtr eyes = LoadMaterial("Mat_SnakeEyes", {1, 0.9f, 0.2f, 1});
  // Moving, attacking (which a barricade feels) and dying.
  const engine::AssetRef<engine::AnimatorControllerAsset> headAnimator(
      engine::Resources::Load<engine::AnimatorControllerAsset>("Anim_SnakeHead"));
  // Builds one complete look with its own animator, attack emitter and death roll. Because the
  // animator belongs to the look, SnakeHeadSelector passes on the new one whenever it switches.
  // The model is returned so that extra parts can be attached.
  auto headModel = [&](const char* name, const char* skullLook, const engine::Color& skullColor) {
    engine::GameObject* model = b.CreateChild(*root, name);
    engine::MeshRenderer* skull =
        AddModel(b, *model, "Skull", engine::Mesh::Sphere(0.32f), LoadMaterial(skullLook, skullColor));
    AddModel(b, *model, "Eyes", engine::Mesh::Box({0.5f, 0.08f, 0.08f}), eyes)
        ->transform()
        .SetLocalPosition(engine::Vector3(0, 0.12f, 0.22f));
    model->AddComponent<engine::Animator>()->controller = headAnimator;
    model->AddComponent<ParticleEmitterOnAttack>();
    AddDeathLook(*model, *skull);
    // The order of the calls below becomes the head id: EnableHead(1) shows Head_1, and any id
    // above 2 is clamped to Head_2. A new head inserted in between would shift the ids after it.
    selector->heads.emplace_back(model);
    return model;
  };
  // The campaign cycles through three heads: plain, horned and crested.
  headModel("Head_0", "Mat_SnakeHead", {0.8f, 0.25f, 0.2f, 1});
  engine::GameObject* horned = headModel("Head_1", "Mat_SnakeHead_Horned", {0.45f, 0.2f, 0.55f, 1});
  const engine::MaterialPtr horn = LoadMaterial("Mat_SnakeHorn", {0.95f, 0.9f, 0.8f, 1});
  for (const float side : {-1.0f, 1.0f}) {
    engine::MeshRenderer* h =
        AddModel(b, *horned, side < 0 ? "HornLeft" : "HornRight", engine::Mesh::Cylinder(0.05f, 0.34f, 8), horn);
    h->transform().SetLocalPosition(engine::Vector3(0.2f * side, 0.3f, -0.05f));
    // The sign is flipped so the horns mirror each other: the left one sits at x = -0.2 with a
    // turn of +25 degrees about Z, the right one at 0.2 with -25.
    h->transform().SetLocalRotation(glm::angleAxis(glm::radians(-25.0f * side), engine::Vector3(0, 0, 1)));
  }
  engine::GameObject* crested = headModel("Head_2", "Mat_SnakeHead_Crested", {0.85f, 0.6f, 0.15f, 1});
  engine::MeshRenderer* crest = AddModel(b, *crested, "Crest", engine::Mesh::Box({0.07f, 0.2f, 0.5f}),
                                         LoadMaterial("Mat_SnakeCrest", {0.7f, 0.1f, 0.1f, 1}));
  crest->transform().SetLocalPosition(engine::Vector3(0, 0.33f, -0.05f));
  // Starts at 1 so that the plain head shows until EnableHead picks another.
  for (std::size_t i = 1; i < selector->heads.size(); ++i) selector->heads[i]->SetActive(false);
  root->AddComponent<Segment>()->SetSegmentType(SegmentType::HEAD);
  return root;
}

// Has a single look, so it needs no selector.
engine::GameObject* Tail(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Tail");
  root->SetTag("Enemy");
  AddTriggerSphere(*root, 0.2f);
  engine::MeshRenderer* model = AddModel(b, *root, "TailModel", engine::Mesh::Box({0.22f, 0.18f, 0.4f}),
                                         LoadMaterial("Mat_SnakeTail", {0.6f, 0.2f, 0.15f, 1}));
  // The roll is set on the model's child object, not the root, so it doesn't turn the root that
  // holds the trigger and the Segment.
  AddDeathLook(model->gameObject(), *model);
  root->AddComponent<Segment>()->SetSegmentType(SegmentType::TAIL);
  return root;
}

// Holds only the Segment and its hit point label; the tag, trigger and visible model of a body
// part are on the scale template below.
engine::GameObject* BasicSegment(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Segment_Basic");
  auto* segment = root->AddComponent<Segment>();
  segment->hpText.Reset(AddHpText(b, *root));
  return root;
}

engine::GameObject* BasicSubSegment(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("SubSegment_Basic");
  root->SetTag("Enemy");
  AddTriggerSphere(*root, 0.2f);
  engine::MeshRenderer* r = AddModel(b, *root, "Scale", engine::Mesh::Box({0.42f, 0.3f, 0.24f}),
                                     LoadMaterial("Mat_SnakeSegment", {0.3f, 0.65f, 0.3f, 1}));
  // On the model's object for the same reason as the tail's: the root with the trigger and the
  // SubSegment is not the object being rolled.
  auto* anim = r->gameObject().AddComponent<SnakeAnimations>();
  anim->snakeMeshRenderer.Reset(r);
  anim->snakeBodyTransform.Reset(&r->gameObject());
  root->AddComponent<SubSegment>();
  return root;
}

}  // namespace

// The first argument is the template's registered name, separate from the name its root object
// gets: "Segment_Head" builds an object called "Head". Changing one does not change the other.
COILFIRE_REGISTER_TEMPLATE("SnakeRoot", SnakeRoot);
COILFIRE_REGISTER_TEMPLATE("Segment_Head", Head);
COILFIRE_REGISTER_TEMPLATE("Segment_Tail", Tail);
COILFIRE_REGISTER_TEMPLATE("Segment_Basic", BasicSegment);
COILFIRE_REGISTER_TEMPLATE("SubSegment_Basic", BasicSubSegment);

}  // namespace game
