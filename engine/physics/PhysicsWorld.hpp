#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {

class World;

// The world's colliders and their trigger contacts (an engine service: world.Service<PhysicsWorld>()).
//
// Contacts. Two colliders touch when at least one is a trigger, they sit on different objects,
// the layer matrix lets their layers meet and their shapes overlap. Each physics step
// (FramePhase::Physics) delivers, for every touching pair, OnTriggerEnter on its first step,
// OnTriggerStay on each later one and OnTriggerExit on the first step it no longer touches, to
// every active and enabled component of both objects (the earlier-registered collider's object
// first), passing the other collider. Pairs are visited oldest contact first.
//
// Leaving. A collider that is disabled, deactivated or destroyed leaves at once: inside its
// OnDisable each of its contacts ends and OnTriggerExit goes out right then, so the partner gets
// exactly one exit and nothing after it. A side that never got the enter gets no exit either.
//
// Safety. Callbacks may disable, destroy or create anything: before every single callback the
// receiving component is re-checked through its Ref, and the contact must still be live (a live
// contact implies both colliders exist, since a collider ends its contacts before it can go; an
// exit, whose contact has ended, checks both colliders through their Refs instead). Objects
// whose Destroy() was called receive nothing more, and nothing is delivered while the world is
// torn down. Colliders enabled during a step join at the next one.
//
// Queries read the transforms as they stand at the call, so they see moves made earlier in the
// same frame. A step reshapes only the bodies whose transform or shape numbers changed, and when
// nothing changed at all (a paused frame) it visits no body and keeps the contacts it found last
// time; queries then use the shapes it kept.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step; the world runs it in its Physics phase.
  void Step();

  // Layer collision matrix: whether contacts between the two layers are dropped (symmetric).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything(),
                                       bool includeTriggers = true) const;
  bool CheckSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything(),
                   bool includeTriggers = true) const;
  // The nearest hit along the ray; a collider holding the origin is not hit.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                    int layerMask = LayerMask::Everything(), bool includeTriggers = true) const;
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                     int layerMask = LayerMask::Everything(), bool includeTriggers = true) const;
  // A sphere swept along the ray; point and normal are those of the struck surface.
  std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                       float maxDistance = kInfinity, int layerMask = LayerMask::Everything(),
                                       bool includeTriggers = true) const;

  int colliderCount() const;
  int contactCount() const;
  // Work done by the last step, for tests and profiling.
  struct Stats {
    int bodies = 0;
    int gridEntries = 0;
    int candidatePairs = 0;  // pairs that may touch and whose boxes overlap
    int narrowTests = 0;     // exact shape tests run
    int contacts = 0;
    float cellSize = 0;
  };
  const Stats& lastStepStats() const { return stats_; }

 private:
  friend class Collider;
  struct Body;
  struct Receiver;
  struct Contact;
  struct Cell;
  struct CellEntry;
  enum class ContactEvent { Enter, Stay, Exit };

  void Register(Collider& c);
  void Unregister(Collider& c, bool deliverExits);

  // Brings the bodies up to date; false when none moved or changed since the last step, so the
  // pairs found then still stand.
  bool RefreshBodies();
  void FindPairs();
  struct Birth {
    std::array<std::uint32_t, 3> order;  // where a plain walk of the grid meets the pair
    Collider* a;                         // registered before b
    Collider* b;
  };
  // Boxes overlap: the filters and the exact test; a new contact waits in births_.
  void TestPair(const CellEntry& a, const CellEntry& b, const std::array<std::uint32_t, 3>& order);
  struct SweepItem;
  template <class Test>
  void PairWithin(const int* list, int from, int to, Test&& test);
  void AddContact(Collider* a, Collider* b);
  void DeliverAll();
  void Deliver(std::size_t contact, ContactEvent event);
  void DeliverToObject(Collider& self, const Ref<Collider>& other, ContactEvent event, std::size_t contact);
  void Compact();
  void LinkContact(std::size_t index);
  void MapInsert(std::uint64_t key, int index);
  int MapFind(std::uint64_t key) const;
  void MapRebuild(std::size_t minCapacity);
  // Nothing a body is made from changed since RefreshBodies last ran: the shapes it kept stand.
  bool BodiesAsLastRefreshed() const;
  struct AnyBox {
    bool operator()(const Vector3&, const Vector3&) const { return true; }
  };
  template <class Visit, class BoxTest = AnyBox>
  void ForEachShape(int layerMask, bool includeTriggers, Visit&& visit, BoxTest&& mayTouch = {}) const;

  World& world_;
  std::vector<Body> bodies_;
  std::vector<CellEntry> broad_;            // per body: its box and filters
  std::vector<shapes::WorldShape> shapes_;  // per body
  std::vector<Contact> contacts_;
  std::vector<std::uint64_t> mapKeys_;  // open addressing: contact key -> contact index
  std::vector<int> mapValues_;
  std::size_t mapCount_ = 0;
  std::uint32_t layerMatrix_[LayerMask::kLayerCount];
  std::uint32_t nextSerial_ = 1;
  std::uint32_t stamp_ = 0;
  bool stepping_ = false;
  // A body joined or left, or the layer matrix changed, since the last pair search.
  bool bodiesChanged_ = true;
  std::uint64_t refreshedEpoch_ = 0;         // detail::bodiesEpoch when RefreshBodies last ran
  std::uint64_t refreshedNumbersEpoch_ = 0;  // detail::bodyNumbersEpoch then
  std::uint64_t refreshes_ = 0;              // RefreshBodies runs that looked at the bodies
  // The last ray cast against kept shapes, and what it met.
  struct RayMemo {
    bool valid = false;
    std::uint64_t refresh = 0;
    Vector3 origin{0}, direction{0};
    float maxDistance = 0;
    int layerMask = 0;
    bool includeTriggers = false;
    std::optional<RaycastHit> hit;
  };
  mutable RayMemo lastRay_;
  std::size_t deadContacts_ = 0;  // ended contacts still in contacts_

  // Broad-phase scratch, kept between steps to avoid allocations.
  std::vector<Cell> cells_;
  std::vector<int> cellTable_;
  std::vector<int> entryBody_;
  std::vector<int> entryCell_;
  std::vector<int> cellBodies_;  // each cell's bodies, one run per cell
  std::size_t lastCellCount_ = 0;
  std::vector<int> oversize_;
  std::vector<int> byLayer_;  // one cell's entries by layer
  std::vector<int> groups_;   // where each layer's run starts in byLayer_
  std::vector<SweepItem> sweep_;
  std::vector<Birth> births_;
  std::vector<Ref<Component>> receivers_;  // used as a stack: deliveries nest
  Stats stats_;
};

}  // namespace engine
