#pragma once

#include <stdexcept>
#include <vector>

namespace Brightforge::Helpers {

// Arrays used as growable buffers beside a count the caller keeps. Growing keeps every element in
// place; new slots hold T's default.
struct ArrayHelper {
  template <class T>
  static int Count(const std::vector<T>& array) {
    return static_cast<int>(array.size());
  }

  // Grows to max(capacity, Count * 3 / 2) when smaller than capacity.
  template <class T>
  static void Reserve(std::vector<T>& array, int capacity) {
    const int count = Count(array);
    if (count < capacity) array.resize(static_cast<std::size_t>(std::max(capacity, count * 3 / 2)));
  }
  template <class T>
  static void ReserveExact(std::vector<T>& array, int capacity) {
    if (Count(array) < capacity) array.resize(static_cast<std::size_t>(capacity));
  }

  template <class T>
  static T& GetValueRefOrReserve(std::vector<T>& array, int index) {
    if (index < 0) throw std::out_of_range("index: must not be negative");
    Reserve(array, index + 1);
    return array[static_cast<std::size_t>(index)];
  }
  template <class T>
  static T& GetValueRefOrReserveExact(std::vector<T>& array, int index) {
    if (index < 0) throw std::out_of_range("index: must not be negative");
    ReserveExact(array, index + 1);
    return array[static_cast<std::size_t>(index)];
  }

  template <class T>
  static bool TryGetValue(const std::vector<T>& array, int offset, T& value) {
    if (offset >= 0 && offset < Count(array)) {
      value = array[static_cast<std::size_t>(offset)];
      return true;
    }
    value = T{};
    return false;
  }
  // Also bounded by the caller's own element count.
  template <class T>
  static bool TryGetValue(const std::vector<T>& array, int offset, int count, T& value) {
    if (offset >= 0 && offset < count && offset < Count(array)) {
      value = array[static_cast<std::size_t>(offset)];
      return true;
    }
    value = T{};
    return false;
  }

  // Moves the elements after index one place forward; the length stays and the last slot keeps
  // its old value.
  template <class T>
  static void RemoveAt(std::vector<T>& array, int index) {
    if (index < 0 || index >= Count(array)) throw std::out_of_range("index: Index is out of range.");
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < array.size(); ++i) array[i] = array[i + 1];
  }

  // Overwrites the first equal element, or appends in one new slot.
  template <class T>
  static void AddUpdateOrReserveExact(std::vector<T>& array, const T& value) {
    for (auto& e : array) {
      if (e == value) {
        e = value;
        return;
      }
    }
    ReserveExact(array, Count(array) + 1);
    array.back() = value;
  }
};

}  // namespace Brightforge::Helpers
