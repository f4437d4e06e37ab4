#include "engine/tween/SequenceCore.hpp"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Render(int loop, float pos, bool callbacks) {
  // The sequence's ease bends its clock; Linear (its default) leaves it exactly as is.
  double lt = pos;
  if (duration <= 0)
    lt = 0;
  else if (ease.custom || (ease.ease != Ease::Linear))
    lt = duration * static_cast<double>(ease.Evaluate(LoopProgress(loop, pos)));
  else if (loopType == LoopType::Yoyo && (loop & 1))
    lt = static_cast<double>(duration) - pos;
  bool inclusive = false;
  if (local_ < 0) {
    local_ = 0;
    inclusive = true;
  } else if (loop != renderedLoop_ && loopType != LoopType::Yoyo) {
    // A restarting loop: every child goes back to its start (or to its end when moving back)
    // without callbacks, then the new loop plays.
    const bool forward = loop > renderedLoop_;
    const std::uint64_t serial = moveSerial;
    MoveTo(forward ? 0.0 : static_cast<double>(duration), false, false);
    if (killed || serial != moveSerial) return;
    inclusive = forward;
  }
  renderedLoop_ = loop;
  if (rewound_ && lt > local_) inclusive = true;
  rewound_ = false;
  MoveTo(lt, callbacks, inclusive);
}

void SequenceCore::MoveTo(double to, bool callbacks, bool inclusive) {
  const double from = local_;
  if (to == from && !inclusive) return;
  const std::uint64_t serial = moveSerial;
  auto interrupted = [&] { return killed || moveSerial != serial; };
  if (to >= from) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      if (!it.tween) {
        if (callbacks && it.start <= to && (it.start > from || (inclusive && it.start == from)))
          Invoke(it.callback, "sequence callback");
      } else if (to >= it.start) {
        TweenCore& c = *it.tween;
        const double ct = std::min(to - it.start, it.end - it.start);
        if (c.duration <= 0 ? !c.complete : !(c.started && c.rendered && c.position == ct))
          c.Goto(ct, callbacks, callbacks);
      }
      if (interrupted()) return;
    }
  } else {
    for (std::size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (!it.tween) {
        if (callbacks && it.start >= to && it.start < from) Invoke(it.callback, "sequence callback");
      } else {
        TweenCore& c = *it.tween;
        if (!c.started) continue;
        if (c.duration <= 0) {
          // Nothing to show before an instant tween; it may fire again on the next pass.
          if (to < it.start) c.complete = false;
          continue;
        }
        const double ct = std::clamp(to - it.start, 0.0, it.end - it.start);
        if (c.position != ct) c.Goto(ct, callbacks, callbacks);
      }
      if (interrupted()) return;
    }
  }
  local_ = to;
  // After a jump back to the start (Restart, Rewind) callbacks at 0 fire again on the way out.
  if (!callbacks && to == 0) rewound_ = true;
}

}  // namespace engine::detail
