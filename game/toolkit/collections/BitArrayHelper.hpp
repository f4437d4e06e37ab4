#pragma once

#include <functional>
#include <vector>

#include "game/toolkit/collections/BitArray.hpp"

namespace Brightforge::Helpers {

struct BitArrayHelper {
  // The set's own word storage, not a copy.
  static std::vector<std::int32_t>& GetArray(BitArray& bitArray) { return bitArray.Words(); }

  static void SetOrReserve(BitArray& array, int index, bool value);
  static void SetOrReserveExact(BitArray& array, int index, bool value);
  static bool GetOrReserve(BitArray& array, int index);
  static bool GetOrReserveExact(BitArray& array, int index);

  // Position of the set bit of rank kth (0 = the first set bit), -1 when there is none.
  static int BitIndex(const BitArray& bitArray, int kth);
  static int BitIndex(std::int32_t int32, int kth);
  // Set bits within the length; an empty set is refused (std::out_of_range).
  static int PopCount(const BitArray& mask);
  static int PopCount(std::int32_t c);

  template <class T, class Pred>
  static BitArray CreateMask(const std::vector<T>& array, Pred predicate) {
    BitArray mask(static_cast<int>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) mask.Set(static_cast<int>(i), predicate(array[i]));
    return mask;
  }

  // Clears in bitArray every bit set in other and returns bitArray.
  static BitArray& Difference(BitArray& bitArray, const BitArray& other);
  static bool AllTrue(const BitArray& mask);
  static bool AnyTrue(const BitArray& mask);
  static bool AllFalse(const BitArray& mask);
  static bool AnyFalse(const BitArray& mask);
};

}  // namespace Brightforge::Helpers
