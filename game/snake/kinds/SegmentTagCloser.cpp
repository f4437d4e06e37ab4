/*
 * Deactivates the pin on the HidePin event and reports it handled even when the pin is gone; other
 * events are left alone, with false returned.
 */
#include "game/snake/kinds/SegmentTagCloser.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

bool SegmentTagCloser::OnAnimationEvent(const std::string& functionName, int /*argument*/) {
  if (functionName != "HidePin") return false;
  if (engine::GameObject* p = pin.Get()) p->SetActive(false);
  return true;
}

COILFIRE_REGISTER_CLASS(SegmentTagCloser, engine::Behaviour);

}  // namespace game
