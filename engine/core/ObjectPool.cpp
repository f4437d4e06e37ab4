#include "engine/core/ObjectPool.hpp"

#include <array>
#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;  // up to 1 KiB
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the uncarved rest of the newest slab
  char* end = nullptr;
  std::size_t carved = 0;
  std::size_t freeCount = 0;
};

// Slabs are never given back: an object may be freed during static destruction, after anything
// that owned them would be gone. The pool only ever holds the most objects alive at once.
constinit std::array<SizeClass, kClasses> classes{};

// Blocks past a few cache lines are whole lines, so that a large object (a scene object with its
// transform) starts a line and its first lines are whole.
constexpr std::size_t BlockOf(std::size_t size) {
  if (size == 0) size = 1;
  return size <= 256 ? (size + 15) / 16 * 16 : (size + 63) / 64 * 64;
}
constexpr std::size_t ClassOf(std::size_t size) { return BlockOf(size) / kGrain - 1; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

}  // namespace

void* PoolTake(std::size_t size) {
  if (size > kClasses * kGrain) return ::operator new(size);
  SizeClass& c = classes[ClassOf(size)];
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    --c.freeCount;
    return b;
  }
  const std::size_t block = BlockOf(size);
  if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < block) {
    c.cursor = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{64}));
    c.end = c.cursor + kSlabBytes;
  }
  void* p = c.cursor;
  c.cursor += block;
  ++c.carved;
  return p;
}

void PoolGive(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > kClasses * kGrain) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = classes[ClassOf(size)];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
  ++c.freeCount;
}

PoolCounts PoolCountsFor(std::size_t size) {
  if (size > kClasses * kGrain) return {};
  const SizeClass& c = classes[ClassOf(size)];
  return {c.carved, c.freeCount};
}

bool PoolingOn() { return kPooling; }

void* PoolAllocate(std::size_t size) { return kPooling ? PoolTake(size) : ::operator new(size); }

void PoolFree(void* p, std::size_t size) noexcept {
  if (kPooling)
    PoolGive(p, size);
  else
    ::operator delete(p, size);
}

}  // namespace engine::detail
