/*
 * Opens a pin above a segment the first time a segment of its class name comes into view. Update
 * polls until the tag is in view and its name is unseen, reserves the name in the run's
 * tagsOpening list, then starts a delayed task that shows the pin, records the name and saves.
 * Setup has to run first, because an empty segmentID counts as already seen and the tag then stays
 * shut.
 */
#include "game/snake/SegmentTag.hpp"

#include <algorithm>

#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/core/RunState.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/snake/Segment.hpp"

namespace game {

std::vector<std::string>& SegmentTag::SeenList() {
  if (seenSegments) {
    // A hook that returns null leads to the run-only list below, not to the stage record.
    if (std::vector<std::string>* list = seenSegments()) return *list;
  } else if (StageData* stage = ProgressService::GetProgress<StageData>()) {
    return stage->seenSegments;
  }
  // Without a save record the kinds seen are kept for this run only.
  static std::vector<std::string> local;
  return local;
}

void SegmentTag::SaveSeen() {
  // When only the list hook is set, nothing is saved, since the names then live outside the
  // progress record.
  if (saveAllProgress)
    saveAllProgress();
  else if (!seenSegments)
    ProgressService::SaveAllProgress();
}

void SegmentTag::Setup(Segment* segment, const engine::Vector3& position) {
  transform().SetPosition(position + positionOffest);
  segment_.Reset(segment);
  segmentID = segment ? engine::ClassRegistry::Instance().NameOf(*segment) : std::string();
}

Segment* SegmentTag::segment() const { return segment_.Get(); }

void SegmentTag::Start() {
  if (engine::GameObject* p = pin.Get()) p->SetActive(false);
}

bool SegmentTag::InView() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Vector3 v = cam->WorldToViewportPoint(transform().position());
  // The offsets are fractions of the viewport: with 0.1 on each side, x and y must lie strictly
  // between 0.1 and 0.9. A z of zero or less means the point is not in front of the camera.
  return v.z > 0 && viewOffset.left < v.x && v.x < 1 - viewOffset.right && viewOffset.down < v.y &&
         v.y < 1 - viewOffset.up;
}

bool SegmentTag::Seen() const {
  if (segmentID.empty() || segmentID == "Segment") return true;
  const auto& seen = SeenList();
  return std::find(seen.begin(), seen.end(), segmentID) != seen.end();
}

void SegmentTag::Update() {
  if (isOpen || opening_) return;
  if (!InView() || Seen()) return;
  // Two tags of one kind in view at once: only the first opens.
  std::vector<std::string>& opening = RunState::Current().tagsOpening;
  if (std::find(opening.begin(), opening.end(), segmentID) != opening.end()) return;
  // The name is reserved before the delay, because the seen list receives it only once OpenAfter
  // resumes.
  opening.push_back(segmentID);
  opening_ = true;
  StartTask([this] { return OpenAfter(timeToOpen); });
}

engine::Task<void> SegmentTag::OpenAfter(float seconds) {
  co_await engine::Delay(seconds);
  if (engine::GameObject* p = pin.Get()) p->SetActive(true);
  auto& seen = SeenList();
  // The list is searched again after the wait, so a name added meanwhile is neither duplicated nor
  // saved twice.
  if (std::find(seen.begin(), seen.end(), segmentID) == seen.end()) {
    seen.push_back(segmentID);
    SaveSeen();
  }
  isOpen = true;
  opening_ = false;
}

void SegmentTag::CloseTag() {
  if (!animator || !isOpen) return;
  StartTask([this] { return CloseAfter(timeToClose); });
}

engine::Task<void> SegmentTag::CloseAfter(float seconds) {
  co_await engine::Delay(seconds);
  if (engine::Animator* a = animator.Get()) a->Play("Close");
}

COILFIRE_REGISTER_CLASS(SegmentTag, engine::Behaviour);

}  // namespace game
