/*
 * Assembles a whole snake or none at all. CreateSnake checks the definition, path and assets,
 * instantiates the root, and lets a Build add the head, the bodies and the tail from front to
 * back, giving each a place on the path. The motor then receives the path elements and the
 * controller the parts. That order matters, because SnakeController treats the first and last part
 * as the edges when it numbers them. If a part fails, the root is destroyed and the result is
 * null.
 */
#include "game/snake/SnakeBuilder.hpp"

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/core/Cheats.hpp"
#include "game/snake/PrefabAsset.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAssetDB.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/toolkit/singletons/AssetHubService.hpp"

namespace game {

namespace {

// The working state of one CreateSnake call. The failed flag is never cleared, and the segment
// pointers do not own their objects, which are instantiated under the root.
struct Build {
  engine::TemplateRegistry& templates;
  SnakeAssetDB& db;
  std::shared_ptr<const DotsPath> path;
  engine::Transform* root;
  std::vector<std::shared_ptr<MovablePathElement>> elements;
  std::vector<Segment*> parts;
  bool failed = false;

  // Gives null and sets failed when the template is missing, cannot be instantiated or lacks the
  // component. An object without the component stays under the root until CreateSnake destroys
  // that.
  template <class T>
  T* Make(const engine::TemplateRef& ref, const char* what, SegmentType type) {
    if (!ref) {
      engine::Log::Error("SnakeBuilder: SnakeAssetDB has no ", what, " template for segment type ",
                         static_cast<int>(type));
      failed = true;
      return nullptr;
    }
    engine::GameObject* made = templates.Instantiate(ref, root);
    T* c = made ? made->GetComponent<T>() : nullptr;
    if (!c) {
      if (made) engine::Log::Error("SnakeBuilder: template '", ref.name(), "' has no ", what);
      failed = true;
    }
    return c;
  }

  // Changes y only; x and z stay as they are.
  static void AtHeight(engine::GameObject& object) {
    engine::Vector3 p = object.transform().position();
    p.y = SnakeBuilder::height;
    object.transform().SetPosition(p);
  }

  std::shared_ptr<MovablePathElement> Element(engine::GameObject& object, float distance) {
    AtHeight(object);
    // The motor walks every rider every frame: side by side they read in a row.
    auto element = std::allocate_shared<MovablePathElement>(engine::PoolAllocator<MovablePathElement>{}, path, &object);
    element->SetDistanceInPath(distance);
    elements.push_back(element);
    return element;
  }

  Segment* Edge(SegmentType type, float distance) {
    Segment* part = Make<Segment>(db.GetSegmentPrefab(type), "segment", type);
    if (!part) return nullptr;
    part->SetMoveAlongPath(Element(part->gameObject(), distance));
    part->SetSegmentType(type);
    parts.push_back(part);
    return part;
  }

  // The distance d0 is that of the foremost sub-segment; the others follow behind it. With d0 =
  // 9.75 the eight stand at 9.75, 9.5 and so on down to 8.0.
  void Body(SegmentType type, float d0) {
    Segment* part = Make<Segment>(db.GetSegmentPrefab(type), "segment", type);
    if (!part) return;
    AtHeight(part->gameObject());
    const engine::TemplateRef subRef = db.GetSubSegmentPrefab(type);
    for (int k = 0; k < SnakeBuilder::kSubSegments; ++k) {
      SubSegment* sub = Make<SubSegment>(subRef, "sub-segment", type);
      // The unfinished part is not added to the list, but the failed flag makes CreateSnake
      // discard the root it hangs under.
      if (!sub) return;
      sub->SetMoveAlongPath(Element(sub->gameObject(), d0 - SnakeBuilder::subSegSize * static_cast<float>(k)));
      sub->Setup(part);
      part->AddSubSegment(sub);
    }
    part->SetSegmentType(type);
    // The part itself rides at the middle of its eight sub-segments, whose offsets run from 0 to 7
    // steps: d0 = 9.75 gives 8.875. Its element is stored after theirs, so the element list does
    // not strictly descend in distance.
    part->SetMoveAlongPath(Element(part->gameObject(), d0 - SnakeBuilder::subSegSize * 3.5f));
    parts.push_back(part);
  }
};

}  // namespace

SnakeController* SnakeBuilder::CreateSnake(SnakeSO* snakeSO, SnakePath* snakePath, float spawnDistance) {
  engine::Log::Info("Creating snake");
  if (!snakeSO || !snakePath || !snakePath->Path() || !snakePath->Path()->usable()) {
    engine::Log::Error("SnakeBuilder: no snake definition or no usable path; no snake is built");
    return nullptr;
  }
  auto* prefab = dynamic_cast<PrefabAsset*>(AssetHubService::GetAsset("SnakePrefab"));
  if (!prefab || !prefab->prefab) {
    engine::Log::Error(
        "SnakeBuilder: the asset hub's \"SnakePrefab\" is missing or is not a template "
        "(a PrefabAsset naming the snake's root template); no snake is built");
    return nullptr;
  }
  SnakeAssetDB* db = SnakeAssetDB::Instance();
  if (!db) {
    engine::Log::Error("SnakeBuilder: no SnakeAssetDB in the asset hub; no snake is built");
    return nullptr;
  }
  engine::World& world = engine::World::Current();
  auto& templates = world.Service<engine::TemplateRegistry>();
  engine::GameObject* rootObject = templates.Instantiate(prefab->prefab);
  SnakeController* controller = rootObject ? rootObject->GetComponent<SnakeController>() : nullptr;
  if (!controller) {
    engine::Log::Error("SnakeBuilder: template '", prefab->prefab.name(),
                       "' has no SnakeController; no snake is built");
    if (rootObject) world.DestroyImmediate(rootObject);
    return nullptr;
  }

  Build b{templates, *db, snakePath->SharedPath(), &rootObject->transform(), {}, {}};
  Segment* head = b.Edge(SegmentType::HEAD, spawnDistance);
  // The head takes one step and each body eight, which is 2.0 in distance. With a spawn distance
  // of 10 and two bodies, the head is at 10, the bodies start at 9.75 and 7.75, and the tail is at
  // 5.75.
  float d = spawnDistance - subSegSize;
  const std::vector<SegmentType> types = snakeSO->SegmentTypes();
  for (SegmentType type : types) {
    b.Body(type, d);
    d -= subSegSize * kSubSegments;
    if (b.failed) break;
  }
  Segment* tail = b.failed ? nullptr : b.Edge(SegmentType::TAIL, d);
  if (b.failed || !head || !tail) {
    world.DestroyImmediate(rootObject);
    return nullptr;
  }

  auto motor = std::make_unique<SnakeMotor>(b.elements);
  motor->speed = snakeSO->speed;
  // The controller multiplies this base by the stage's curve and overwrites speed, so the base has
  // to be kept apart.
  motor->speedInitial = snakeSO->speed;
  // Setup comes before EnableUI, which goes through the segment list that Setup stores.
  controller->Setup(head, tail, std::move(motor), b.parts, snakePath);
  controller->EnableUI(Cheats::numbers);
  return controller;
}

}  // namespace game
