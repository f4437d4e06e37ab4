#pragma once

#include <cstddef>
#include <vector>

namespace engine::detail {

// Memory for engine objects, in slabs shared by objects of one size: the scales of a snake, their
// colliders and their riders each lie side by side, so a pass over many of one kind reads memory
// in a row instead of hopping across the heap. Main-thread only, like the object table. Sizes
// past the largest class, and every size in a sanitizer build (so freed objects stay poisoned,
// and each size given back is checked against the size taken), go to the global allocator.
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

// False in a sanitizer build.
bool PoolingOn();

// The pool proper, whatever the build: what PoolAllocate uses when pooling is on.
void* PoolTake(std::size_t size);
void PoolGive(void* p, std::size_t size) noexcept;
// Blocks of `size` carved so far and blocks free among them, for tests.
struct PoolCounts {
  std::size_t carved = 0;
  std::size_t free = 0;
};
PoolCounts PoolCountsFor(std::size_t size);

}  // namespace engine::detail

namespace engine {

// For the small lists engine objects keep (children, components) and for anything else made by
// the thousand and walked every frame, so that it lies beside its kind too.
template <class T>
struct PoolAllocator {
  static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(detail::PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { detail::PoolFree(p, n * sizeof(T)); }
  friend bool operator==(PoolAllocator, PoolAllocator) { return true; }
};
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
