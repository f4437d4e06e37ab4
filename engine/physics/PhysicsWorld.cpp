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
constexpr int kCellRange = (1 << 20) - 1;
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};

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

int CellCoord(float v, float inv) {
  const float c = std::floor(v * inv + kGridShift);
  if (c < -kCellRange) return -kCellRange;
  if (c > kCellRange) return kCellRange;
  return static_cast<int>(c);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

struct PhysicsWorld::Receiver {
  Ref<Component> component;
  std::uint8_t hears = 0;
};

struct PhysicsWorld::Body {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  std::uint32_t serial = 0;  // the collider's, kept here so that pairing need not visit it
  shapes::WorldShape shape;
  Vector3 lo{0}, hi{0};
  int cellLo[3] = {0, 0, 0};
  int cellHi[3] = {0, 0, 0};
  int layer = 0;
  std::uint32_t layerBit = 0;
  std::uint32_t collidesWith = 0;  // the layer matrix row of its layer
  bool trigger = false;
  bool valid = false;  // shape finite
  bool oversize = false;
  // What the shape was made from: it is made again only when one of these changed.
  std::uint64_t transformStamp = 0;  // 0: not made yet
  Collider::ShapeNumbers localShape{};
  float extent = 0;  // largest side of the box
  // The components of its object that hear its contacts, made again when the object's
  // component list changes; `hears` joins the callbacks they override.
  std::vector<Receiver> receivers;
  std::uint32_t receiversVersion = 0;
  std::uint64_t receiversEpoch = 0;  // components epoch they were last known good in
  bool receiversMade = false;
  std::uint8_t hears = 0;
};

namespace {

// The bodies' transforms, colliders and objects lie all over the heap; asking for the memory of
// the ones a few places ahead lets those loads overlap instead of each waiting its turn.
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
};

// A body's copy in one grid cell: what the pair loop reads, side by side in memory.
struct PhysicsWorld::CellEntry {
  Vector3 lo, hi;
  const GameObject* object;
  int cellLo[3];
  int body;
  std::uint32_t layerBit;
  std::uint32_t collidesWith;
  bool trigger;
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
  b.serial = c.serial_;
  bodies_.push_back(b);
  bodiesChanged_ = true;
}

void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
  if (c.physics_ != this) return;
  const auto slot = static_cast<std::size_t>(c.body_);
  --bodies_[slot].transform->bodies_;
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = bodies_.back();
    bodies_[slot].collider->body_ = static_cast<int>(slot);
  }
  bodies_.pop_back();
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
  double sizeSum = 0;
  int sized = 0;
  const std::size_t n = bodies_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) {
      const Body& ahead = bodies_[i + kPrefetchAhead];
      Prefetch(ahead.transform, sizeof(Transform));
      Prefetch(ahead.collider, sizeof(Collider));
      Prefetch(&ahead.object->tag(), 64);  // its layer sits just after the tag
    }
    Body& b = bodies_[i];
    Collider* c = b.collider;
    // Only a body that moved, or whose shape numbers changed, is shaped again.
    const Transform::WorldValues& world = b.transform->worldValues();
    const std::uint64_t stamp = world.stamp;
    const Collider::ShapeNumbers local = c->LocalShape();
    if (stamp != b.transformStamp || local != b.localShape) {
      b.transformStamp = stamp;
      b.localShape = local;
      b.shape = c->WorldShapeAt(world);
      const Bounds box = shapes::BoundsOf(b.shape);
      b.lo = box.min();
      b.hi = box.max();
      b.valid = Finite(b.lo) && Finite(b.hi);
      const Vector3 size = b.hi - b.lo;
      b.extent = std::max({size.x, size.y, size.z});
      changed = true;
    }
    const int layer = b.object->layer();
    const bool layerOk = ValidLayer(layer);
    const std::uint32_t collidesWith = layerOk ? layerMatrix_[layer] : 0u;
    if (layer != b.layer || collidesWith != b.collidesWith || c->isTrigger != b.trigger) changed = true;
    b.layer = layer;
    b.layerBit = layerOk ? 1u << layer : 0u;
    b.collidesWith = collidesWith;
    b.trigger = c->isTrigger;
    if (b.valid) {
      sizeSum += b.extent;
      ++sized;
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
  entryKeys_.clear();
  entryBody_.clear();
  oversize_.clear();
  broad_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Body& b = bodies_[i];
    b.oversize = false;
    if (!b.valid) continue;
    long span = 1;
    for (int k = 0; k < 3; ++k) {
      b.cellLo[k] = CellCoord(b.lo[k], inv);
      b.cellHi[k] = CellCoord(b.hi[k], inv);
      span *= b.cellHi[k] - b.cellLo[k] + 1;
    }
    CellEntry& be = broad_[i];
    be.lo = b.lo;
    be.hi = b.hi;
    be.object = b.object;
    for (int k = 0; k < 3; ++k) be.cellLo[k] = b.cellLo[k];
    be.body = static_cast<int>(i);
    be.layerBit = b.layerBit;
    be.collidesWith = b.collidesWith;
    be.trigger = b.trigger;
    if (span > kMaxCellsPerBody) {
      b.oversize = true;
      oversize_.push_back(static_cast<int>(i));
      continue;
    }
    for (int x = b.cellLo[0]; x <= b.cellHi[0]; ++x)
      for (int y = b.cellLo[1]; y <= b.cellHi[1]; ++y)
        for (int z = b.cellLo[2]; z <= b.cellHi[2]; ++z) {
          entryKeys_.push_back(CellKey(x, y, z));
          entryBody_.push_back(static_cast<int>(i));
        }
  }
  const std::size_t entries = entryKeys_.size();
  stats_.gridEntries = static_cast<int>(entries);

  // Group the entries by cell: an open-addressing table from cell key to cell, then one
  // contiguous run of body indices per cell.
  std::size_t capacity = 16;
  while (capacity < entries * 2) capacity <<= 1;
  const std::size_t mask = capacity - 1;
  cellTable_.assign(capacity, -1);
  cells_.clear();
  entryCell_.resize(entries);
  for (std::size_t e = 0; e < entries; ++e) {
    const std::uint64_t key = entryKeys_[e];
    std::size_t h = Hash(key, mask);
    for (;;) {
      const int slot = cellTable_[h];
      if (slot < 0) {
        Cell cell;
        cell.key = key;
        // The coordinates come back out of the key.
        cell.coord[0] = static_cast<int>((key >> 42) & 0x1FFFFF) - kCellRange - 1;
        cell.coord[1] = static_cast<int>((key >> 21) & 0x1FFFFF) - kCellRange - 1;
        cell.coord[2] = static_cast<int>(key & 0x1FFFFF) - kCellRange - 1;
        cellTable_[h] = static_cast<int>(cells_.size());
        entryCell_[e] = static_cast<int>(cells_.size());
        cell.count = 1;
        cells_.push_back(cell);
        break;
      }
      if (cells_[static_cast<std::size_t>(slot)].key == key) {
        entryCell_[e] = slot;
        ++cells_[static_cast<std::size_t>(slot)].count;
        break;
      }
      h = (h + 1) & mask;
    }
  }
  int start = 0;
  for (Cell& c : cells_) {
    c.start = start;
    start += c.count;
    c.count = 0;
  }
  cellEntries_.resize(entries);
  for (std::size_t e = 0; e < entries; ++e) {
    Cell& c = cells_[static_cast<std::size_t>(entryCell_[e])];
    cellEntries_[static_cast<std::size_t>(c.start + c.count++)] = broad_[static_cast<std::size_t>(entryBody_[e])];
  }

  // Each cell's entries by layer (body order kept within a layer), so that only the groups of
  // layers that meet are paired: the snake's scales, most of a cell, never meet one another.
  births_.clear();
  for (std::size_t ci = 0; ci < cells_.size(); ++ci) {
    const Cell& c = cells_[ci];
    if (c.count < 2) continue;
    const CellEntry* list = &cellEntries_[static_cast<std::size_t>(c.start)];
    // A cell whose layers cannot meet, or that holds no trigger, has nothing to pair; one of a
    // single layer needs no grouping.
    std::uint32_t layers = 0, meets = 0;
    bool anyTrigger = false, oneLayer = true;
    for (int x = 0; x < c.count; ++x) {
      layers |= list[x].layerBit;
      meets |= list[x].collidesWith;
      anyTrigger |= list[x].trigger;
      oneLayer &= list[x].layerBit == list[0].layerBit;
    }
    if (!anyTrigger || (layers & meets) == 0) continue;
    const auto test = [&](int x, int y) {
      if (x > y) std::swap(x, y);
      const CellEntry& a = list[x];
      const CellEntry& b = list[y];
      if (!(a.trigger || b.trigger) || a.object == b.object) return;
      if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
          b.lo.z > a.hi.z)
        return;
      // Boxes sharing several cells meet in each of them; only the cell holding the low corner
      // of their overlap tests the pair.
      if (std::max(a.cellLo[0], b.cellLo[0]) != c.coord[0] || std::max(a.cellLo[1], b.cellLo[1]) != c.coord[1] ||
          std::max(a.cellLo[2], b.cellLo[2]) != c.coord[2])
        return;
      TestPair(a.body, b.body,
               {static_cast<std::uint32_t>(ci), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)});
    };
    if (oneLayer) {
      for (int x = 0; x < c.count; ++x)
        for (int y = x + 1; y < c.count; ++y) test(x, y);
      continue;
    }
    byLayer_.resize(static_cast<std::size_t>(c.count));
    for (int x = 0; x < c.count; ++x) byLayer_[static_cast<std::size_t>(x)] = x;
    std::sort(byLayer_.begin(), byLayer_.end(), [list](int x, int y) {
      return list[x].layerBit != list[y].layerBit ? list[x].layerBit < list[y].layerBit : x < y;
    });
    groups_.clear();
    for (int x = 0; x < c.count; ++x)
      if (x == 0 || list[byLayer_[static_cast<std::size_t>(x)]].layerBit !=
                        list[byLayer_[static_cast<std::size_t>(x - 1)]].layerBit)
        groups_.push_back(x);
    groups_.push_back(c.count);
    const std::size_t groupCount = groups_.size() - 1;
    for (std::size_t g = 0; g < groupCount; ++g) {
      const int gs = groups_[g], ge = groups_[g + 1];
      const std::uint32_t groupMeets = list[byLayer_[static_cast<std::size_t>(gs)]].collidesWith;
      for (std::size_t h = g; h < groupCount; ++h) {
        const int hs = groups_[h], he = groups_[h + 1];
        if ((groupMeets & list[byLayer_[static_cast<std::size_t>(hs)]].layerBit) == 0) continue;
        for (int x = gs; x < ge; ++x)
          for (int y = h == g ? x + 1 : hs; y < he; ++y)
            test(byLayer_[static_cast<std::size_t>(x)], byLayer_[static_cast<std::size_t>(y)]);
      }
    }
  }

  for (std::size_t k = 0; k < oversize_.size(); ++k) {
    const int o = oversize_[k];
    const Body& a = bodies_[static_cast<std::size_t>(o)];
    for (std::size_t j = 0; j < bodies_.size(); ++j) {
      const Body& b = bodies_[j];
      if (static_cast<int>(j) == o || !b.valid || (b.oversize && static_cast<int>(j) < o)) continue;
      if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
          b.lo.z > a.hi.z)
        continue;
      TestPair(o, static_cast<int>(j),
               {static_cast<std::uint32_t>(cells_.size() + k), static_cast<std::uint32_t>(j), 0});
    }
  }

  // New contacts join in the order of a plain walk: cell by cell in the order the cells were
  // met, each cell's pairs in body order, then the oversized bodies' pairs.
  std::sort(births_.begin(), births_.end(), [](const Birth& x, const Birth& y) { return x.order < y.order; });
  for (const Birth& b : births_) AddContact(b.a, b.b);
}

void PhysicsWorld::TestPair(int i, int j, const std::array<std::uint32_t, 3>& order) {
  const Body& a = bodies_[static_cast<std::size_t>(i)];
  const Body& b = bodies_[static_cast<std::size_t>(j)];
  ++stats_.candidatePairs;
  if ((!a.trigger && !b.trigger) || a.object == b.object || (a.collidesWith & b.layerBit) == 0) return;
  ++stats_.narrowTests;
  if (!shapes::Overlap(a.shape, b.shape)) return;
  const bool aFirst = a.serial < b.serial;
  const int found = MapFind(aFirst ? PairKey(a.serial, b.serial) : PairKey(b.serial, a.serial));
  if (found >= 0 && contacts_[static_cast<std::size_t>(found)].alive) {
    contacts_[static_cast<std::size_t>(found)].seen = stamp_;
    return;
  }
  births_.push_back({order, aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider});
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
    if (i + kPrefetchAhead < n) {
      const Contact& ahead = contacts_[i + kPrefetchAhead];
      Prefetch(ahead.rawA, sizeof(Collider));
      Prefetch(ahead.rawB, sizeof(Collider));
    }
    Contact& k = contacts_[i];
    if (!k.alive) continue;
    if (k.seen == stamp_) {
      Deliver(i, k.born == stamp_ ? ContactEvent::Enter : ContactEvent::Stay);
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
      self = side == 0 ? k.rawA : k.rawB;
      // No component list changed anywhere since this side was found deaf to it: nothing to do.
      if (self->physics_ == this && self->body_ >= 0) {
        const Body& body = bodies_[static_cast<std::size_t>(self->body_)];
        if (body.receiversMade && body.receiversEpoch == detail::componentsEpoch &&
            (body.hears & (event == ContactEvent::Enter ? Component::kHearsEnter : Component::kHearsStay)) == 0)
          continue;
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
    std::size_t w = 0;
    for (std::size_t r = 0; r < contacts_.size(); ++r)
      if (contacts_[r].alive) {
        if (w != r) contacts_[w] = std::move(contacts_[r]);
        ++w;
      }
    contacts_.resize(w);
    for (Body& b : bodies_) b.collider->firstContact_ = -1;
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
    for (const Body& b : bodies_)
      if ((b.layerBit & mask) && (includeTriggers || !b.trigger) && mayTouch(b.lo, b.hi) && !visit(b, b.shape)) return;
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
