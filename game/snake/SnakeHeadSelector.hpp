#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

// Shows one of the head's models, chosen by the stage.
class SnakeHeadSelector : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> heads;
  // The head the campaign gives the saved stage level; the campaign asset answers once loaded.
  static inline std::function<int()> stageHeadId;
  engine::Event<engine::Animator*> OnHeadChanged;
  bool WantsUpdate() const override { return false; }

  void EnableHead(int idHead) {
    if (heads.empty()) return;
    for (auto& h : heads)
      if (h) h->SetActive(false);
    const int i = std::clamp(idHead, 0, static_cast<int>(heads.size()) - 1);
    engine::GameObject* chosen = heads[static_cast<std::size_t>(i)].Get();
    if (!chosen) return;
    chosen->SetActive(true);
    OnHeadChanged.Raise(chosen->GetComponentInChildren<engine::Animator>(true));
  }
};

}  // namespace game
