/*
 * Turns the kind names listed in a snake asset into segment types, checking them once on load and
 * converting them afresh on each call.
 */
#include "game/snake/SnakeSO.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/Segment.hpp"

namespace game {

void SnakeSO::OnLoaded() {
  SegmentType t;
  for (const std::string& kind : typePerSegment)
    if (!Segment::TryGetSegment(kind, t)) engine::Log::Error(name(), ": Invalid segment type: ", kind);
}

std::vector<SegmentType> SnakeSO::SegmentTypes() const {
  std::vector<SegmentType> out;
  out.reserve(typePerSegment.size());
  for (const std::string& name : typePerSegment) {
    SegmentType t;
    if (!Segment::TryGetSegment(name, t))
      engine::Log::Error("Invalid segment type: ", name, ", retruning base segment");
    // Runs for an unknown name too, so the result keeps the count and order of typePerSegment.
    out.push_back(t);
  }
  return out;
}

COILFIRE_REGISTER_CLASS(SnakeSO, engine::Asset);

}  // namespace game
