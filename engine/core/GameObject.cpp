/*
 * Attaches components and carries active state down the hierarchy. SetActive changes the object's
 * own flag; UpdateActiveInHierarchy combines it with the parent's cached result, refreshes the
 * components through the world and then recurses into the children.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/BodiesEpoch.hpp"
#include "engine/core/ComponentsEpoch.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this) { name_ = std::move(name); }

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject '", name_, "': layer ", layer, " is outside 0..31");
    return;
  }
  if (layer != layer_) detail::NoteBodyNumbersChanged();
  layer_ = layer;
}

int GameObject::sceneHandle() const {
  const GameObject* g = this;
  while (g->transform_.parent()) g = &g->transform_.parent()->gameObject();
  return g->sceneHandle_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before the refresh, which can run Awake and OnEnable, as those reach the world through it.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  ++detail::componentsEpoch;
  world_->RefreshComponent(c);
}

void GameObject::UpdateActiveInHierarchy() {
  const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  // Ends the cascade early: a child with its own flag off stays inactive when its parent turns on,
  // and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Until the cascade is done, some active components are not in their type lists yet.
  World& world = *world_;
  ++world.activating_;
  const Ref<GameObject> self(this);
  // Callbacks can attach components or destroy this object, so size and self are checked on each
  // pass.
  for (std::size_t i = 0; i < components_.size() && self; ++i) {
    Component* c = components_[i].get();
    if (!now)
      if (auto* b = dynamic_cast<Behaviour*>(c)) world_->routines().StopAllOf(*b);
    world_->RefreshComponent(*c);
  }
  if (self) {
    const std::vector<Transform*> children = transform_.ChildrenCopy();
    std::vector<Ref<GameObject>> refs;
    refs.reserve(children.size());
    for (Transform* t : children) refs.emplace_back(&t->gameObject());
    for (auto& r : refs)
      if (r) r->UpdateActiveInHierarchy();
  }
  // Goes through the local reference, as this object may be gone by now.
  --world.activating_;
}

}  // namespace engine
