#include "engine/async/Lifetime.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {

// Added on demand. The destructor cancels too: an object that never became active gets no
// OnDestroy.
class DestroyCancellation final : public Component {
 public:
  ~DestroyCancellation() override { source.Cancel(); }
  void OnDestroy() override { source.Cancel(); }
  bool WantsUpdate() const override { return false; }

  CancellationTokenSource source;
};

}  // namespace

CancellationToken GetCancellationTokenOnDestroy(GameObject& object) {
  // Looked up among all components: one pending destruction still cancels at the right time.
  for (const auto& c : object.components())
    if (auto* trigger = dynamic_cast<DestroyCancellation*>(c.get())) return trigger->source.Token();
  return object.AddComponent<DestroyCancellation>()->source.Token();
}

CancellationToken GetCancellationTokenOnDestroy(Component& component) {
  return GetCancellationTokenOnDestroy(component.gameObject());
}

}  // namespace engine
