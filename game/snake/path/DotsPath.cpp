/*
 * Turns a spline into a sorted table of dots and answers poses from that table alone. Sample fills
 * distancesMarks_, dots_ and dotFlags_ side by side, so one index serves all three. A pose query
 * finds the first mark at or after the fraction, Bracket picks the dots on both sides, and the two
 * are blended unless a flag or DotAt settles the answer. Without usable_ the pose functions answer
 * the origin and no rotation.
 */
#include "game/snake/path/DotsPath.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/render/SplineContainer.hpp"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kMinStep = 0.001f;
const Quaternion kIdentity{1, 0, 0, 0};

bool IsOrigin(const Vector3& v) { return glm::dot(v, v) < 9.99999944e-11f; }
bool IsIdentity(const Quaternion& q) { return glm::dot(q, kIdentity) > 0.999999f; }
}  // namespace

// The tolerance is a millionth of the larger value: 0.5 and 0.5000004 count as equal. The tiny
// floor lets 0 equal 0 under the strict comparison.
bool DotsPath::Approximately(float a, float b) {
  return std::abs(a - b) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

template <class Eval>
void DotsPath::Sample(float length, float gap, Eval&& eval) {
  pathLength_ = length;
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0) || !std::isfinite(length)) {
    engine::Log::Error("path of length ", length, " cannot be sampled; it stays unusable");
    return;
  }
  const float step = std::max(gap / length, kMinStep);
  // Length 4 with gap 1 gives dots at 0, 0.25, 0.5 and 0.75; the end at 1 gets no dot of its own.
  for (float f = 0; f < 1; f += step) {
    Vector3 pos, tangent, up;
    eval(f, pos, tangent, up);
    distancesMarks_.push_back(f);
    dots_.push_back({pos, engine::LookRotation(tangent, up), f});
    const PathDot& d = dots_.back();
    dotFlags_.push_back(
        static_cast<std::uint8_t>((IsOrigin(d.position) ? kAtOrigin : 0) | (IsIdentity(d.rotation) ? kUnrotated : 0)));
  }
  // Blending needs two dots, and the functions for places before the start read dots_[1] on the
  // strength of this test.
  usable_ = dots_.size() >= 2;
  if (!usable_)
    engine::Log::Error("path of length ", length, " is shorter than its dot gap ", gap,
                       " (fewer than two dots); it stays unusable");
}

DotsPath::DotsPath(const engine::SplineContainer& spline, float gap) : spline_(&spline) {
  Sample(spline.GetLength(), gap, [&](float f, Vector3& p, Vector3& t, Vector3& u) { spline.Evaluate(f, p, t, u); });
}

DotsPath::DotsPath(const std::vector<Vector3>& points, float gap) {
  const engine::Spline s(points);
  Sample(s.GetLength(), gap, [&](float f, Vector3& p, Vector3& t, Vector3& u) { s.Evaluate(f, p, t, u); });
}

// The length and the marks stay, so distances still convert; clearing usable_ keeps the pose
// functions away from the emptied dots.
void DotsPath::Dispose() {
  dots_.clear();
  dotFlags_.clear();
  usable_ = false;
}

float DotsPath::DistanceToPerc(float distanceInPath) const {
  return pathLength_ > 0 ? distanceInPath / pathLength_ : 0.0f;
}

int DotsPath::IndexAtOrAfter(float f) const {
  return static_cast<int>(std::lower_bound(distancesMarks_.begin(), distancesMarks_.end(), f) -
                          distancesMarks_.begin());
}

PathDot DotsPath::EvaluateNextDot(float f) const {
  if (dots_.empty()) return {{0, 0, 0}, kIdentity, 1};
  if (f >= 1) return dots_.back();
  const int i = IndexAtOrAfter(f);
  if (i >= static_cast<int>(dots_.size())) return dots_.back();
  return dots_[static_cast<std::size_t>(i)];
}

PathDot DotsPath::EvaluatePreviousDot(float f) const {
  if (dots_.empty()) return {{0, 0, 0}, kIdentity, 0};
  if (f <= 0) return dots_.front();
  const int i = IndexAtOrAfter(f);  // first >= f: the one before it is strictly before f
  if (i == 0) return dots_.front();
  return dots_[static_cast<std::size_t>(i - 1)];
}

PathDot DotsPath::EvaluateNextDot2(float f) const {
  if (dots_.empty()) return {{0, 0, 0}, kIdentity, 1};
  if (f >= 1) return dots_.back();
  for (const PathDot& d : dots_)
    if (d.perc > f) return d;
  return {{0, 0, 0}, kIdentity, 1};
}

PathDot DotsPath::EvaluatePreviousDot2(float f) const {
  if (dots_.empty()) return {{0, 0, 0}, kIdentity, 0};
  if (f <= 0) return dots_.front();
  for (auto it = dots_.rbegin(); it != dots_.rend(); ++it)
    if (it->perc < f) return *it;
  return {{0, 0, 0}, kIdentity, 0};
}

int DotsPath::IndexAtOrAfter(float f, int& cursor) const {
  // Riders move a little each frame: a few steps from the last answer, else a search.
  if (std::isnan(f)) return IndexAtOrAfter(f);
  const int n = static_cast<int>(distancesMarks_.size());
  // The cursor may hold any value, so it is brought into 0..n first; n means that no mark is at or
  // after f.
  int i = std::clamp(cursor, 0, n);
  // Stops where mark i - 1 is below f and mark i is not, the place the full search would find.
  // With marks 0, 0.25, 0.5 and 0.75, a cursor of 1 and f of 0.6 reach 3 in two moves.
  for (int steps = 0; steps < 8; ++steps) {
    if (i > 0 && distancesMarks_[static_cast<std::size_t>(i - 1)] >= f)
      --i;
    else if (i < n && distancesMarks_[static_cast<std::size_t>(i)] < f)
      ++i;
    else
      return cursor = i;
  }
  return cursor = IndexAtOrAfter(f);
}

void DotsPath::Bracket(float f, int i, const PathDot*& prev, const PathDot*& next) const {
  // One search serves both neighbours; the same answers as EvaluatePreviousDot and EvaluateNextDot.
  const int n = static_cast<int>(dots_.size());
  // Needs at least one dot. Past the last mark both pointers name the last dot, and at 0 or below
  // both name the first.
  next = (f >= 1 || i >= n) ? &dots_.back() : &dots_[static_cast<std::size_t>(i)];
  prev = (f <= 0 || i == 0) ? &dots_.front() : &dots_[static_cast<std::size_t>(i - 1)];
}

// The subtraction turns a reference into its index, so both dots must be elements of dots_, never
// copies.
std::uint8_t DotsPath::FlagsBetween(const PathDot& prev, const PathDot& next) const {
  return dotFlags_[static_cast<std::size_t>(&prev - dots_.data())] |
         dotFlags_[static_cast<std::size_t>(&next - dots_.data())];
}

// The dot whose pose a fraction between two dots takes as it is, when one does.
const PathDot* DotsPath::DotAt(float f, const PathDot& prev, const PathDot& next) const {
  if (next.perc == f) return &next;
  // No dot stands at 1, so the stretch after the last mark holds the last dot's pose.
  if (f >= dots_.back().perc) return &dots_.back();
  // Keeps Fraction from dividing by zero when both neighbours are the same dot, as for a fraction
  // below 0.
  if (Approximately(prev.perc, next.perc)) return &prev;
  return nullptr;
}

namespace {
float Fraction(float f, const PathDot& prev, const PathDot& next) {
  return std::clamp((f - prev.perc) / (next.perc - prev.perc), 0.0f, 1.0f);
}

Vector3 Lerp(const PathDot& prev, const PathDot& next, float t) {
  return prev.position + (next.position - prev.position) * t;
}

Quaternion Nlerp(const PathDot& prev, const PathDot& next, float t) {
  Quaternion b = next.rotation;
  // A quaternion and its negative are the same rotation; the flip makes the blend take the shorter
  // way round.
  if (glm::dot(prev.rotation, b) < 0) b = -b;
  const Quaternion& a = prev.rotation;
  return glm::normalize(
      Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}
}  // namespace

Vector3 DotsPath::PositionBetween(float f, const PathDot& prev, const PathDot& next) const {
  if (FlagsBetween(prev, next) & kAtOrigin) return {0, 0, 0};
  if (const PathDot* at = DotAt(f, prev, next)) return at->position;
  return Lerp(prev, next, Fraction(f, prev, next));
}

Quaternion DotsPath::RotationBetween(float f, const PathDot& prev, const PathDot& next) const {
  if (FlagsBetween(prev, next) & kUnrotated) return kIdentity;
  if (const PathDot* at = DotAt(f, prev, next)) return at->rotation;
  return Nlerp(prev, next, Fraction(f, prev, next));
}

Vector3 DotsPath::EvaluatePosition(float f) const {
  if (!usable_) return {0, 0, 0};
  const PathDot* prev = nullptr;
  const PathDot* next = nullptr;
  Bracket(f, IndexAtOrAfter(f), prev, next);
  return PositionBetween(f, *prev, *next);
}

Quaternion DotsPath::EvaluateRotation(float f) const {
  if (!usable_) return kIdentity;
  const PathDot* prev = nullptr;
  const PathDot* next = nullptr;
  Bracket(f, IndexAtOrAfter(f), prev, next);
  return RotationBetween(f, *prev, *next);
}

void DotsPath::EvaluatePoseBeyondPath(float f, int& cursor, Vector3& position, Quaternion& rotation) const {
  if (!usable_ || f < 0 || f > 1) {
    position = EvaluatePositionBeyondPath(f);
    rotation = EvaluateRotationBeyondPath(f);
    return;
  }
  const PathDot* prev = nullptr;
  const PathDot* next = nullptr;
  Bracket(f, IndexAtOrAfter(f, cursor), prev, next);
  // PositionBetween and RotationBetween in one: the same answers, with the tests they share done
  // once.
  const std::uint8_t flags = FlagsBetween(*prev, *next);
  const PathDot* at = DotAt(f, *prev, *next);
  // t stays 0 where nothing reads it, which also avoids dividing by a zero span when DotAt has
  // found a dot.
  const float t = at || (flags & (kAtOrigin | kUnrotated)) == (kAtOrigin | kUnrotated) ? 0 : Fraction(f, *prev, *next);
  position = (flags & kAtOrigin) ? Vector3(0, 0, 0) : at ? at->position : Lerp(*prev, *next, t);
  rotation = (flags & kUnrotated) ? kIdentity : at ? at->rotation : Nlerp(*prev, *next, t);
}

Vector3 DotsPath::EvaluatePositionBeyondPath(float f) const {
  if (!usable_) return {0, 0, 0};
  if (f < 0) {
    const PathDot& d = dots_[1];
    return d.position + (d.rotation * engine::Forward()) * (f * pathLength_);
  }
  if (f > 1) {
    // On a path of length 50, a fraction of 1.1 lies 5 units ahead of the last dot.
    const PathDot& d = dots_.back();
    return d.position + (d.rotation * engine::Forward()) * ((f - 1) * pathLength_);
  }
  return EvaluatePosition(f);
}

Quaternion DotsPath::EvaluateRotationBeyondPath(float f) const {
  if (!usable_) return kIdentity;
  if (f < 0) return dots_[1].rotation;
  if (f > 1) return dots_.back().rotation;
  return EvaluateRotation(f);
}

}  // namespace game
