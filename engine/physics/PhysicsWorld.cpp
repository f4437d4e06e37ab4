#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/BodiesEpoch.hpp"
#include "engine/core/ComponentsEpoch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// Grid cells are this many times the mean collider size; a collider spanning more cells than
// kMaxCellsPerBody is tested against everything instead (a floor, a large zone).
constexpr float kCellFactor = 3.0f;
constexpr int kMaxCellsPerBody = 64;
// Runs of at least this many entries in a cell are paired by sorting and sweeping along one axis.
constexpr int kSweepMin = 12;
constexpr int kCellRange = (1 << 20) - 1;
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};
constexpr std::uint64_t kNoEpoch = ~std::uint64_t{0};

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

std::uint64_t CellKey(int x, int y, int z) {
  const auto u = [](int v) { return static_cast<std::uint64_t>(v + kCellRange + 1); };
  return (u(x) << 42) | (u(y) << 21) | u(z);
}

std::size_t Hash(std::uint64_t key, std::size_t mask) {
  std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & mask;
}

// The grid is shifted off the origin by a fraction of a cell: objects resting on a plane through
// zero (the ground) would otherwise straddle two cell layers.
constexpr float kGridShift = 0.3819f;

// The floor of v * inv + kGridShift within the grid's range, without a call to floor: inside the
// range the truncated value is exact and needs at most a step down.
int CellCoord(float v, float inv) {
  const float c = v * inv + kGridShift;
  if (c >= static_cast<float>(kCellRange)) return kCellRange;
  if (c < -static_cast<float>(kCellRange)) return -kCellRange;
  const int t = static_cast<int>(c);
  return static_cast<float>(t) > c ? t - 1 : t;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

struct PhysicsWorld::Receiver {
  Ref<Component> component;
  std::uint8_t hears = 0;
};

// What a step needs to bring a body up to date, and what its deliveries need. Its box, filters
// and shape sit apart (broad_ and shapes_, in the same slots), so the pair search reads only those.
struct PhysicsWorld::Body {
  // What a step that finds only moves reads, first and together.
  Transform* transform = nullptr;
  // What the shape was made from: it is made again only when one of these changed.
  std::uint64_t transformStamp = 0;  // 0: not made yet
  Collider::ShapeMaker makeShape = nullptr;
  Collider::ShapeNumbers localShape{};
  float extent = 0;  // largest side of the box
  int layer = 0;
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  // The components of its object that hear its contacts, made again when the object's
  // component list changes; `hears` joins the callbacks they override.
  std::vector<Receiver> receivers;
  std::uint32_t receiversVersion = 0;
  std::uint64_t receiversEpoch = 0;  // components epoch they were last known good in
  bool receiversMade = false;
  std::uint8_t hears = 0;
};

namespace {

// The bodies' transforms, colliders and objects lie apart from the body records, each kind in its
// own slabs; asking for the memory of the ones a few places ahead lets those loads overlap
// instead of each waiting its turn.
constexpr std::size_t kPrefetchAhead = 6;

void Prefetch(const void* p, std::size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
  __builtin_prefetch(c + bytes - 1);
}

}  // namespace

struct PhysicsWorld::Contact {
  std::uint64_t key = 0;
  Ref<Collider> a, b;        // a registered before b
  Collider* rawA = nullptr;  // identities for walking the per-collider lists
  Collider* rawB = nullptr;
  int next[2] = {-1, -1};  // next contact of a (0) and of b (1)
  std::uint32_t seen = 0;
  bool alive = true;
  std::uint32_t born = 0;  // the step that found it
  bool entered[2] = {false, false};
  // The components epoch in which each side was found to hear no stays: until a component list
  // changes anywhere, its stays need not look at the collider or its body.
  std::uint64_t deafToStay[2] = {kNoEpoch, kNoEpoch};
};

// A body's box and filters, kept per body in broad_ and copied into each grid cell it covers:
// what the pair loop reads, side by side in memory.
struct PhysicsWorld::CellEntry {
  Vector3 lo{0}, hi{0};
  const GameObject* object = nullptr;
  int cellLo[3] = {0, 0, 0};
  int body = 0;
  std::uint32_t layerBit = 0;
  std::uint32_t collidesWith = 0;  // the layer matrix row of its layer
  std::uint32_t serial = 0;        // the collider's, so that pairing need not visit it
  bool trigger = false;
  bool valid = false;  // shape finite
  bool oversize = false;
};

struct PhysicsWorld::Cell {
  std::uint64_t key = 0;
  int coord[3] = {0, 0, 0};
  int start = 0;
  int count = 0;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~std::uint32_t{0});
  MapRebuild(16);
  world_.OnPhase(FramePhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  for (Body& b : bodies_) {
    --b.transform->bodies_;
    b.collider->physics_ = nullptr;
    b.collider->body_ = -1;
  }
}

// --- registration ---

void PhysicsWorld::Register(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  c.body_ = static_cast<int>(bodies_.size());
  c.serial_ = nextSerial_++;
  c.firstContact_ = -1;
  Body b;
  b.collider = &c;
  b.object = &c.gameObject();
  b.transform = &b.object->transform();
  ++b.transform->bodies_;
  b.makeShape = c.MakeShape();
  CellEntry e;
  e.object = b.object;
  e.body = static_cast<int>(bodies_.size());
  e.serial = c.serial_;
  bodies_.push_back(b);
  broad_.push_back(e);
  shapes_.emplace_back();
  bodiesChanged_ = true;
}

void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
  if (c.physics_ != this) return;
  const auto slot = static_cast<std::size_t>(c.body_);
  --bodies_[slot].transform->bodies_;
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot].collider->body_ = static_cast<int>(slot);
    broad_[slot] = broad_.back();
    broad_[slot].body = static_cast<int>(slot);
    shapes_[slot] = shapes_.back();
  }
  bodies_.pop_back();
  broad_.pop_back();
  shapes_.pop_back();
  bodiesChanged_ = true;
  c.physics_ = nullptr;
  c.body_ = -1;

  std::vector<std::size_t> ended;
  for (int idx = c.firstContact_; idx >= 0;) {
    Contact& k = contacts_[static_cast<std::size_t>(idx)];
    const int side = k.rawA == &c ? 0 : 1;
    const int next = k.next[side];
    if (k.alive) {
      k.alive = false;
      ended.push_back(static_cast<std::size_t>(idx));
    }
    idx = next;
  }
  c.firstContact_ = -1;
  if (ended.empty()) return;
  deadContacts_ += ended.size();
  if (!deliverExits || world_.shuttingDown()) return;
  for (std::size_t idx : ended) Deliver(idx, ContactEvent::Exit);
}

// --- the step ---

void PhysicsWorld::Step() {
  if (stepping_) {
    Log::Error("PhysicsWorld::Step called from inside a contact callback; it runs once per frame on its own");
    return;
  }
  stepping_ = true;
  ++stamp_;
  if (RefreshBodies()) {
    FindPairs();
  } else {
    for (Contact& k : contacts_)
      if (k.alive) k.seen = stamp_;
  }
  DeliverAll();
  Compact();
  stats_.contacts = static_cast<int>(contacts_.size() - deadContacts_);
  stepping_ = false;
}

bool PhysicsWorld::RefreshBodies() {
  bool changed = std::exchange(bodiesChanged_, false);
  if (!changed && refreshedEpoch_ == detail::bodiesEpoch) return false;
  refreshedEpoch_ = detail::bodiesEpoch;
  ++refreshes_;
  // Only transforms moved since the last refresh: the kept numbers, layers and flags stand, so
  // neither the colliders nor their objects need a look.
  const bool movesOnly = !changed && refreshedNumbersEpoch_ == detail::bodyNumbersEpoch;
  refreshedNumbersEpoch_ = detail::bodyNumbersEpoch;
  double sizeSum = 0;
  int sized = 0;
  const std::size_t n = bodies_.size();
  // What bringing a transform up to date reads: its parent, local values and world values (not
  // the inverse, which is made on demand).
  const auto PrefetchWorldValues = [](const Transform& t) {
    const char* from = reinterpret_cast<const char*>(&t);
    Prefetch(from, static_cast<std::size_t>(reinterpret_cast<const char*>(&t.cache_.inverseStamp) - from));
  };
  // Only a body that moved, or whose shape numbers changed, is shaped again.
  const auto reshape = [&](Body& b, CellEntry& e, std::size_t i, const Transform::WorldValues& world) {
    shapes::WorldShape& shape = shapes_[i];
    shape = b.makeShape(b.localShape, world);
    const Bounds box = shapes::BoundsOf(shape);
    e.lo = box.min();
    e.hi = box.max();
    e.valid = Finite(e.lo) && Finite(e.hi);
    const Vector3 size = e.hi - e.lo;
    b.extent = std::max({size.x, size.y, size.z});
    changed = true;
  };
  if (movesOnly) {
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kPrefetchAhead < n) PrefetchWorldValues(*bodies_[i + kPrefetchAhead].transform);
      Body& b = bodies_[i];
      CellEntry& e = broad_[i];
      const Transform::WorldValues& world = b.transform->worldValues();
      if (world.stamp != b.transformStamp) {
        b.transformStamp = world.stamp;
        reshape(b, e, i, world);
      }
      if (e.valid) {
        sizeSum += b.extent;
        ++sized;
      }
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kPrefetchAhead < n) {
        const Body& ahead = bodies_[i + kPrefetchAhead];
        PrefetchWorldValues(*ahead.transform);
        Prefetch(ahead.collider, sizeof(Collider));
        Prefetch(ahead.object, 64);  // its layer sits just before its transform
      }
      Body& b = bodies_[i];
      CellEntry& e = broad_[i];
      Collider* c = b.collider;
      const Transform::WorldValues& world = b.transform->worldValues();
      const Collider::ShapeNumbers local = c->LocalShape();
      if (world.stamp != b.transformStamp || local != b.localShape) {
        b.transformStamp = world.stamp;
        b.localShape = local;
        reshape(b, e, i, world);
      }
      const int layer = b.object->layer();
      const bool layerOk = ValidLayer(layer);
      const std::uint32_t collidesWith = layerOk ? layerMatrix_[layer] : 0u;
      if (layer != b.layer || collidesWith != e.collidesWith || c->isTrigger != e.trigger) changed = true;
      b.layer = layer;
      e.layerBit = layerOk ? 1u << layer : 0u;
      e.collidesWith = collidesWith;
      e.trigger = c->isTrigger;
      if (e.valid) {
        sizeSum += b.extent;
        ++sized;
      }
    }
  }
  if (!changed) return false;
  stats_ = {};
  stats_.bodies = static_cast<int>(bodies_.size());
  stats_.cellSize = sized ? std::max(static_cast<float>(sizeSum / sized) * kCellFactor, 1e-3f) : 1.0f;
  return true;
}

void PhysicsWorld::FindPairs() {
  const float inv = 1.0f / stats_.cellSize;
  entryBody_.clear();
  entryCell_.clear();
  oversize_.clear();
  cells_.clear();
  // An open-addressing table from cell key to cell, sized for the cells of the last step and
  // grown when they outnumber half of it.
  std::size_t capacity = 16;
  while (capacity < lastCellCount_ * 2) capacity <<= 1;
  cellTable_.assign(capacity, -1);
  std::size_t mask = capacity - 1;
  const auto cellOf = [&](std::uint64_t key) {
    for (std::size_t h = Hash(key, mask);; h = (h + 1) & mask) {
      const int slot = cellTable_[h];
      if (slot >= 0 && cells_[static_cast<std::size_t>(slot)].key == key) return slot;
      if (slot >= 0) continue;
      if ((cells_.size() + 1) * 2 > cellTable_.size()) {
        cellTable_.assign(cellTable_.size() * 2, -1);
        mask = cellTable_.size() - 1;
        for (std::size_t k = 0; k < cells_.size(); ++k) {
          std::size_t g = Hash(cells_[k].key, mask);
          while (cellTable_[g] >= 0) g = (g + 1) & mask;
          cellTable_[g] = static_cast<int>(k);
        }
        h = Hash(key, mask);
        while (cellTable_[h] >= 0) h = (h + 1) & mask;
      }
      Cell cell;
      cell.key = key;
      // The coordinates come back out of the key.
      cell.coord[0] = static_cast<int>((key >> 42) & 0x1FFFFF) - kCellRange - 1;
      cell.coord[1] = static_cast<int>((key >> 21) & 0x1FFFFF) - kCellRange - 1;
      cell.coord[2] = static_cast<int>(key & 0x1FFFFF) - kCellRange - 1;
      cellTable_[h] = static_cast<int>(cells_.size());
      cells_.push_back(cell);
      return static_cast<int>(cells_.size() - 1);
    }
  };
  // Cells are numbered in the order they are met: body by body, each body's cells in x, y, z order.
  std::uint64_t lastKey = kEmptyKey;  // no cell's key: coordinates stay within the range
  int lastCell = -1;
  for (std::size_t i = 0; i < broad_.size(); ++i) {
    CellEntry& b = broad_[i];
    b.oversize = false;
    if (!b.valid) continue;
    int cellHi[3];
    long span = 1;
    for (int k = 0; k < 3; ++k) {
      b.cellLo[k] = CellCoord(b.lo[k], inv);
      cellHi[k] = CellCoord(b.hi[k], inv);
      span *= cellHi[k] - b.cellLo[k] + 1;
    }
    if (span > kMaxCellsPerBody) {
      b.oversize = true;
      oversize_.push_back(static_cast<int>(i));
      continue;
    }
    for (int x = b.cellLo[0]; x <= cellHi[0]; ++x)
      for (int y = b.cellLo[1]; y <= cellHi[1]; ++y)
        for (int z = b.cellLo[2]; z <= cellHi[2]; ++z) {
          // Neighbours in body order mostly share cells: the last one found is tried first.
          const std::uint64_t key = CellKey(x, y, z);
          if (key != lastKey) {
            lastKey = key;
            lastCell = cellOf(key);
          }
          const int cell = lastCell;
          ++cells_[static_cast<std::size_t>(cell)].count;
          entryCell_.push_back(cell);
          entryBody_.push_back(static_cast<int>(i));
        }
  }
  const std::size_t entries = entryBody_.size();
  stats_.gridEntries = static_cast<int>(entries);
  lastCellCount_ = cells_.size();

  // One contiguous run of body indices per cell, in body order.
  int start = 0;
  for (Cell& c : cells_) {
    c.start = start;
    start += c.count;
    c.count = 0;
  }
  cellBodies_.resize(entries);
  for (std::size_t e = 0; e < entries; ++e) {
    Cell& c = cells_[static_cast<std::size_t>(entryCell_[e])];
    cellBodies_[static_cast<std::size_t>(c.start + c.count++)] = entryBody_[e];
  }

  // Each cell's entries by layer, so that only the groups of layers that meet are paired: the
  // snake's scales, most of a cell, never meet one another. The order pairs are visited in does
  // not matter: new contacts are put in order below.
  births_.clear();
  for (std::size_t ci = 0; ci < cells_.size(); ++ci) {
    const Cell& c = cells_[ci];
    if (c.count < 2) continue;
    const int* list = &cellBodies_[static_cast<std::size_t>(c.start)];
    // A cell whose layers cannot meet, or that holds no trigger, has nothing to pair; one of a
    // single layer needs no grouping.
    std::uint32_t layers = 0, meets = 0;
    bool anyTrigger = false, oneLayer = true, noLayer = false;
    const std::uint32_t firstLayer = broad_[static_cast<std::size_t>(list[0])].layerBit;
    for (int x = 0; x < c.count; ++x) {
      const CellEntry& e = broad_[static_cast<std::size_t>(list[x])];
      layers |= e.layerBit;
      meets |= e.collidesWith;
      anyTrigger |= e.trigger;
      oneLayer &= e.layerBit == firstLayer;
      noLayer |= e.layerBit == 0;
    }
    if (!anyTrigger || (layers & meets) == 0) continue;
    const auto test = [&](int x, int y) {
      if (x > y) std::swap(x, y);
      const CellEntry& a = broad_[static_cast<std::size_t>(list[x])];
      const CellEntry& b = broad_[static_cast<std::size_t>(list[y])];
      if (!(a.trigger || b.trigger) || a.object == b.object) return;
      if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
          b.lo.z > a.hi.z)
        return;
      // Boxes sharing several cells meet in each of them; only the cell holding the low corner
      // of their overlap tests the pair.
      if (std::max(a.cellLo[0], b.cellLo[0]) != c.coord[0] || std::max(a.cellLo[1], b.cellLo[1]) != c.coord[1] ||
          std::max(a.cellLo[2], b.cellLo[2]) != c.coord[2])
        return;
      TestPair(a, b, {static_cast<std::uint32_t>(ci), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)});
    };
    byLayer_.clear();
    groups_.clear();
    if (oneLayer) {
      for (int x = 0; x < c.count; ++x) byLayer_.push_back(x);
      PairWithin(list, 0, c.count, test);
      continue;
    }
    const auto gather = [&](std::uint32_t bit) {
      groups_.push_back(static_cast<int>(byLayer_.size()));
      for (int x = 0; x < c.count; ++x)
        if (broad_[static_cast<std::size_t>(list[x])].layerBit == bit) byLayer_.push_back(x);
    };
    if (noLayer) gather(0);
    for (std::uint32_t rest = layers; rest != 0; rest &= rest - 1) gather(rest & (~rest + 1));
    groups_.push_back(c.count);
    const std::size_t groupCount = groups_.size() - 1;
    for (std::size_t g = 0; g < groupCount; ++g) {
      const int gs = groups_[g], ge = groups_[g + 1];
      const CellEntry& first = broad_[static_cast<std::size_t>(list[byLayer_[static_cast<std::size_t>(gs)]])];
      const std::uint32_t groupMeets = first.collidesWith;
      if (groupMeets & first.layerBit) PairWithin(list, gs, ge, test);
      for (std::size_t h = g + 1; h < groupCount; ++h) {
        const int hs = groups_[h], he = groups_[h + 1];
        if ((groupMeets & broad_[static_cast<std::size_t>(list[byLayer_[static_cast<std::size_t>(hs)]])].layerBit) == 0)
          continue;
        for (int x = gs; x < ge; ++x)
          for (int y = hs; y < he; ++y)
            test(byLayer_[static_cast<std::size_t>(x)], byLayer_[static_cast<std::size_t>(y)]);
      }
    }
  }

  for (std::size_t k = 0; k < oversize_.size(); ++k) {
    const int o = oversize_[k];
    const CellEntry& a = broad_[static_cast<std::size_t>(o)];
    for (std::size_t j = 0; j < broad_.size(); ++j) {
      const CellEntry& b = broad_[j];
      if (static_cast<int>(j) == o || !b.valid || (b.oversize && static_cast<int>(j) < o)) continue;
      if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
          b.lo.z > a.hi.z)
        continue;
      TestPair(a, b, {static_cast<std::uint32_t>(cells_.size() + k), static_cast<std::uint32_t>(j), 0});
    }
  }

  // New contacts join in the order of a plain walk: cell by cell in the order the cells were
  // met, each cell's pairs in body order, then the oversized bodies' pairs.
  std::sort(births_.begin(), births_.end(), [](const Birth& x, const Birth& y) { return x.order < y.order; });
  for (const Birth& b : births_) AddContact(b.a, b.b);
}

struct PhysicsWorld::SweepItem {
  float lo, hi;
  int entry;
};

// The pairs of byLayer_[from, to): all of them when there are few; otherwise only those whose
// boxes overlap along the axis the entries are most spread over, found by sorting on it.
template <class Test>
void PhysicsWorld::PairWithin(const int* list, int from, int to, Test&& test) {
  const int n = to - from;
  const int* ids = byLayer_.data() + from;
  if (n < kSweepMin) {
    for (int x = 0; x < n; ++x)
      for (int y = x + 1; y < n; ++y) test(ids[x], ids[y]);
    return;
  }
  const auto entry = [&](int x) -> const CellEntry& { return broad_[static_cast<std::size_t>(list[ids[x]])]; };
  Vector3 lo = entry(0).lo, hi = lo;
  for (int x = 1; x < n; ++x) {
    lo = glm::min(lo, entry(x).lo);
    hi = glm::max(hi, entry(x).lo);
  }
  const Vector3 spread = hi - lo;
  const int axis = spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
  sweep_.clear();
  for (int x = 0; x < n; ++x) {
    const CellEntry& e = entry(x);
    sweep_.push_back({e.lo[axis], e.hi[axis], ids[x]});
  }
  std::sort(sweep_.begin(), sweep_.end(), [](const SweepItem& a, const SweepItem& b) { return a.lo < b.lo; });
  const std::size_t count = sweep_.size();
  for (std::size_t x = 0; x < count; ++x)
    for (std::size_t y = x + 1; y < count && sweep_[y].lo <= sweep_[x].hi; ++y) test(sweep_[x].entry, sweep_[y].entry);
}

void PhysicsWorld::TestPair(const CellEntry& a, const CellEntry& b, const std::array<std::uint32_t, 3>& order) {
  ++stats_.candidatePairs;
  if ((!a.trigger && !b.trigger) || a.object == b.object || (a.collidesWith & b.layerBit) == 0) return;
  ++stats_.narrowTests;
  if (!shapes::Overlap(shapes_[static_cast<std::size_t>(a.body)], shapes_[static_cast<std::size_t>(b.body)])) return;
  const bool aFirst = a.serial < b.serial;
  const int found = MapFind(aFirst ? PairKey(a.serial, b.serial) : PairKey(b.serial, a.serial));
  if (found >= 0 && contacts_[static_cast<std::size_t>(found)].alive) {
    contacts_[static_cast<std::size_t>(found)].seen = stamp_;
    return;
  }
  Collider* ca = bodies_[static_cast<std::size_t>(a.body)].collider;
  Collider* cb = bodies_[static_cast<std::size_t>(b.body)].collider;
  births_.push_back({order, aFirst ? ca : cb, aFirst ? cb : ca});
}

void PhysicsWorld::AddContact(Collider* a, Collider* b) {
  const std::uint64_t key = PairKey(a->serial_, b->serial_);
  Contact k;
  k.key = key;
  k.a = Ref<Collider>(a);
  k.b = Ref<Collider>(b);
  k.rawA = a;
  k.rawB = b;
  k.seen = stamp_;
  k.born = stamp_;
  contacts_.push_back(std::move(k));
  const std::size_t index = contacts_.size() - 1;
  LinkContact(index);
  MapInsert(key, static_cast<int>(index));
}

void PhysicsWorld::LinkContact(std::size_t index) {
  Contact& k = contacts_[index];
  k.next[0] = k.rawA->firstContact_;
  k.rawA->firstContact_ = static_cast<int>(index);
  k.next[1] = k.rawB->firstContact_;
  k.rawB->firstContact_ = static_cast<int>(index);
}

void PhysicsWorld::DeliverAll() {
  const std::size_t n = contacts_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t epoch = detail::componentsEpoch;
    if (i + kPrefetchAhead < n) {
      const Contact& ahead = contacts_[i + kPrefetchAhead];
      if (ahead.deafToStay[0] != epoch) Prefetch(ahead.rawA, sizeof(Collider));
      if (ahead.deafToStay[1] != epoch) Prefetch(ahead.rawB, sizeof(Collider));
    }
    Contact& k = contacts_[i];
    if (!k.alive) continue;
    if (k.seen == stamp_) {
      if (k.born == stamp_) {
        Deliver(i, ContactEvent::Enter);
      } else if (k.deafToStay[0] != epoch || k.deafToStay[1] != epoch) {
        Deliver(i, ContactEvent::Stay);
      }
    } else {
      k.alive = false;
      ++deadContacts_;
      Deliver(i, ContactEvent::Exit);
    }
  }
}

void PhysicsWorld::Deliver(std::size_t index, ContactEvent event) {
  for (int side = 0; side < 2; ++side) {
    Contact& k = contacts_[index];
    Collider* self = nullptr;
    if (event == ContactEvent::Exit) {
      if (!k.entered[side]) continue;
      // The contact has ended, so its colliders may be on their way out: ask their Refs.
      self = (side == 0 ? k.a : k.b).Get();
      if (!self || !(side == 0 ? k.b : k.a)) continue;
    } else {
      // A live contact means both colliders are alive: a collider ends its contacts in its
      // OnDisable, which runs before it or its object can be destroyed.
      if (!k.alive) return;
      if (event == ContactEvent::Enter) k.entered[side] = true;
      // A live contact's colliders stay registered, so what its body said still holds.
      if (event == ContactEvent::Stay && k.deafToStay[side] == detail::componentsEpoch) continue;
      self = side == 0 ? k.rawA : k.rawB;
      // No component list changed anywhere since this side was found deaf to it: nothing to do.
      if (self->physics_ == this && self->body_ >= 0) {
        const Body& body = bodies_[static_cast<std::size_t>(self->body_)];
        if (body.receiversMade && body.receiversEpoch == detail::componentsEpoch &&
            (body.hears & (event == ContactEvent::Enter ? Component::kHearsEnter : Component::kHearsStay)) == 0) {
          if (event == ContactEvent::Stay) k.deafToStay[side] = detail::componentsEpoch;
          continue;
        }
      }
    }
    const Ref<Collider> other = side == 0 ? k.b : k.a;
    DeliverToObject(*self, other, event, index);
  }
}

void PhysicsWorld::DeliverToObject(Collider& self, const Ref<Collider>& other, ContactEvent event,
                                   std::size_t contact) {
  GameObject& target = self.gameObject();
  if (!target.activeInHierarchy() || target.IsPendingDestroy()) return;
  const std::uint8_t bit = event == ContactEvent::Enter  ? Component::kHearsEnter
                           : event == ContactEvent::Stay ? Component::kHearsStay
                                                         : Component::kHearsExit;
  const std::size_t base = receivers_.size();
  // The collider itself has nothing to hear (its trigger callbacks are final and empty), nor has
  // a component that keeps the empty callback.
  if (self.physics_ == this && self.body_ >= 0) {
    Body& body = bodies_[static_cast<std::size_t>(self.body_)];
    if (body.receiversMade && body.receiversVersion == target.componentsVersion())
      body.receiversEpoch = detail::componentsEpoch;
    else {
      body.receivers.clear();
      body.hears = 0;
      for (const auto& comp : target.components())
        if (comp.get() != &self && comp->triggerCallbacks() != 0) {
          body.receivers.push_back({Ref<Component>(comp.get()), comp->triggerCallbacks()});
          body.hears |= comp->triggerCallbacks();
        }
      body.receiversVersion = target.componentsVersion();
      body.receiversEpoch = detail::componentsEpoch;
      body.receiversMade = true;
    }
    if ((body.hears & bit) == 0) return;
    // A copy: callbacks may add or remove bodies, and deliveries nest.
    for (const Receiver& r : body.receivers)
      if (r.hears & bit) receivers_.push_back(r.component);
  } else {
    for (const auto& comp : target.components())  // its exits as it leaves
      if (comp.get() != &self && (comp->triggerCallbacks() & bit) != 0) receivers_.emplace_back(comp.get());
  }
  if (receivers_.size() == base) return;
  const Ref<GameObject> targetRef(&target);
  const std::size_t end = receivers_.size();
  for (std::size_t i = base; i < end; ++i) {
    GameObject* g = nullptr;
    Collider* o = nullptr;
    if (event == ContactEvent::Exit) {
      g = targetRef.Get();
      o = other.Get();
      if (!g || !o) break;
    } else {
      if (!contacts_[contact].alive) break;
      g = &target;
      o = contacts_[contact].rawA == &self ? contacts_[contact].rawB : contacts_[contact].rawA;
    }
    if (!g->activeInHierarchy() || g->IsPendingDestroy()) break;
    Component* c = receivers_[i].Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      switch (event) {
        case ContactEvent::Enter:
          c->OnTriggerEnter(*o);
          break;
        case ContactEvent::Stay:
          c->OnTriggerStay(*o);
          break;
        case ContactEvent::Exit:
          c->OnTriggerExit(*o);
          break;
      }
    } catch (const std::exception& e) {
      Log::Error("Trigger callback of '", targetRef ? targetRef->name() : std::string("<destroyed>"),
                 "' threw: ", e.what());
    } catch (...) {
      Log::Error("Trigger callback threw an unknown error");
    }
  }
  receivers_.resize(base);
}

void PhysicsWorld::Compact() {
  // Ended contacts stay in place (skipped everywhere) until they are half of the table.
  if (deadContacts_ > 0 && deadContacts_ * 2 >= contacts_.size()) {
    // Only colliders that appear in a contact can head a list; an ended contact's may be gone.
    for (const Contact& k : contacts_) {
      if (k.alive) {
        k.rawA->firstContact_ = -1;
        k.rawB->firstContact_ = -1;
        continue;
      }
      if (Collider* a = k.a.Get()) a->firstContact_ = -1;
      if (Collider* b = k.b.Get()) b->firstContact_ = -1;
    }
    std::size_t w = 0;
    for (std::size_t r = 0; r < contacts_.size(); ++r)
      if (contacts_[r].alive) {
        if (w != r) contacts_[w] = std::move(contacts_[r]);
        ++w;
      }
    contacts_.resize(w);
    for (std::size_t i = 0; i < contacts_.size(); ++i) LinkContact(i);
    MapRebuild(contacts_.size());
    deadContacts_ = 0;
  }
}

// --- contact map ---

void PhysicsWorld::MapRebuild(std::size_t minCapacity) {
  std::size_t live = 0;
  for (const Contact& k : contacts_) live += k.alive ? 1 : 0;
  minCapacity = std::max(minCapacity, live);
  std::size_t capacity = 16;
  while (capacity < minCapacity * 2 + 2) capacity <<= 1;
  mapKeys_.assign(capacity, kEmptyKey);
  mapValues_.assign(capacity, -1);
  mapCount_ = 0;
  for (std::size_t i = 0; i < contacts_.size(); ++i)
    if (contacts_[i].alive) MapInsert(contacts_[i].key, static_cast<int>(i));
}

void PhysicsWorld::MapInsert(std::uint64_t key, int index) {
  if ((mapCount_ + 1) * 2 > mapKeys_.size()) {
    MapRebuild(mapCount_ + 1);  // re-inserts every live contact, the new one included
    if (MapFind(key) == index) return;
  }
  const std::size_t mask = mapKeys_.size() - 1;
  for (std::size_t h = Hash(key, mask);; h = (h + 1) & mask) {
    if (mapKeys_[h] == key) {
      mapValues_[h] = index;
      return;
    }
    if (mapKeys_[h] == kEmptyKey) {
      mapKeys_[h] = key;
      mapValues_[h] = index;
      ++mapCount_;
      return;
    }
  }
}

int PhysicsWorld::MapFind(std::uint64_t key) const {
  const std::size_t mask = mapKeys_.size() - 1;
  for (std::size_t h = Hash(key, mask);; h = (h + 1) & mask) {
    if (mapKeys_[h] == key) return mapValues_[h];
    if (mapKeys_[h] == kEmptyKey) return -1;
  }
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(bodies_.size()); }

int PhysicsWorld::contactCount() const { return static_cast<int>(contacts_.size() - deadContacts_); }

// --- layer matrix ---

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers ", a, " and ", b, " must both be in 0..31");
    return;
  }
  bodiesChanged_ = true;
  if (ignore) {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  } else {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return ((layerMatrix_[a] >> b) & 1u) == 0;
}

// --- queries ---

bool PhysicsWorld::BodiesAsLastRefreshed() const { return !bodiesChanged_ && refreshedEpoch_ == detail::bodiesEpoch; }

namespace {

// Whether a ray (unit direction) meets a box within maxDistance. The box is grown by a hair so
// that rounding never hides a hit the exact test would find; a box that is not finite passes.
bool RayMeetsBox(const Vector3& lo, const Vector3& hi, const Vector3& origin, const Vector3& dir, float maxDistance) {
  float near = 0, far = maxDistance;
  for (int k = 0; k < 3; ++k) {
    const float pad = 1e-4f * (1 + std::abs(lo[k]) + std::abs(hi[k]));
    const float a = lo[k] - pad, b = hi[k] + pad;
    if (std::abs(dir[k]) < 1e-12f) {
      if (origin[k] < a || origin[k] > b) return false;
      continue;
    }
    float enter = (a - origin[k]) / dir[k], leave = (b - origin[k]) / dir[k];
    if (enter > leave) std::swap(enter, leave);
    near = std::max(near, enter);
    far = std::min(far, leave);
    if (near > far) return false;
  }
  return true;
}

}  // namespace

// Visits the bodies the filters pass with their shapes as they stand now: the ones the last step
// kept when nothing changed since, made afresh otherwise; stops when visit returns false. With
// the kept shapes, a body whose box `mayTouch` rejects is passed over unseen.
template <class Visit, class BoxTest>
void PhysicsWorld::ForEachShape(int layerMask, bool includeTriggers, Visit&& visit, BoxTest&& mayTouch) const {
  if (BodiesAsLastRefreshed()) {
    const auto mask = static_cast<std::uint32_t>(layerMask);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      const CellEntry& e = broad_[i];
      if ((e.layerBit & mask) && (includeTriggers || !e.trigger) && mayTouch(e.lo, e.hi) &&
          !visit(bodies_[i], shapes_[i]))
        return;
    }
    return;
  }
  for (const Body& b : bodies_) {
    const Collider& c = *b.collider;
    if (!LayerMask(layerMask).Contains(c.layer()) || (!includeTriggers && c.isTrigger)) continue;
    if (!visit(b, c.WorldShape())) return;
  }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   bool includeTriggers) const {
  std::vector<Collider*> out;
  if (!Finite(center) || !std::isfinite(radius)) return out;
  radius = std::max(0.0f, radius);
  ForEachShape(layerMask, includeTriggers, [&](const Body& b, const shapes::WorldShape& shape) {
    if (shapes::OverlapsSphere(shape, center, radius)) out.push_back(b.collider);
    return true;
  });
  return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask, bool includeTriggers) const {
  if (!Finite(center) || !std::isfinite(radius)) return false;
  radius = std::max(0.0f, radius);
  bool found = false;
  ForEachShape(layerMask, includeTriggers, [&](const Body&, const shapes::WorldShape& shape) {
    found = shapes::OverlapsSphere(shape, center, radius);
    return !found;
  });
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, bool includeTriggers) const {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !Finite(origin) || !(maxDistance >= 0)) return out;
  const Vector3 dir = direction / len;
  ForEachShape(
      layerMask, includeTriggers,
      [&](const Body& b, const shapes::WorldShape& shape) {
        if (const auto hit = shapes::Raycast(shape, origin, dir, maxDistance))
          out.push_back({hit->point, hit->normal, hit->distance, b.collider});
        return true;
      },
      [&](const Vector3& lo, const Vector3& hi) { return RayMeetsBox(lo, hi, origin, dir, maxDistance); });
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask, bool includeTriggers) const {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !Finite(origin) || !(maxDistance >= 0)) return std::nullopt;
  // The same ray against bodies unchanged since it was cast (a paused frame's aim) meets the same.
  const bool fresh = BodiesAsLastRefreshed();
  RayMemo& memo = lastRay_;
  if (fresh && memo.valid && memo.refresh == refreshes_ && memo.origin == origin && memo.direction == direction &&
      memo.maxDistance == maxDistance && memo.layerMask == layerMask && memo.includeTriggers == includeTriggers)
    return memo.hit;
  const Vector3 dir = direction / len;
  std::optional<RaycastHit> best;
  ForEachShape(
      layerMask, includeTriggers,
      [&](const Body& b, const shapes::WorldShape& shape) {
        const float limit = best ? best->distance : maxDistance;
        if (const auto hit = shapes::Raycast(shape, origin, dir, limit))
          if (!best || hit->distance < best->distance)
            best = RaycastHit{hit->point, hit->normal, hit->distance, b.collider};
        return true;
      },
      [&](const Vector3& lo, const Vector3& hi) {
        return RayMeetsBox(lo, hi, origin, dir, best ? best->distance : maxDistance);
      });
  if (fresh) memo = {true, refreshes_, origin, direction, maxDistance, layerMask, includeTriggers, best};
  return best;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, int layerMask, bool includeTriggers) const {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !Finite(origin) || !(maxDistance >= 0) || !std::isfinite(radius)) return std::nullopt;
  const Vector3 dir = direction / len;
  radius = std::max(0.0f, radius);
  std::optional<RaycastHit> best;
  ForEachShape(layerMask, includeTriggers, [&](const Body& b, const shapes::WorldShape& shape) {
    const float limit = best ? best->distance : maxDistance;
    if (const auto hit = shapes::SphereCast(shape, origin, radius, dir, limit))
      if (!best || hit->distance < best->distance)
        best = RaycastHit{hit->point, hit->normal, hit->distance, b.collider};
    return true;
  });
  return best;
}

}  // namespace engine
