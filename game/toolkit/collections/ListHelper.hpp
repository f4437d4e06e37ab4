#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Brightforge::Helpers {

struct ListHelper {
  // A writable view of the list's live storage; valid until the list reallocates.
  template <class T>
  static std::span<T> AsSpan(std::vector<T>& list) {
    return std::span<T>(list.data(), list.size());
  }
  template <class T>
  static std::span<const T> AsReadOnlySpan(const std::vector<T>& list) {
    return std::span<const T>(list.data(), list.size());
  }

  // Appends defaults until index exists; exists tells whether it did before.
  template <class T>
  static T& GetValueRefOrAddDefault(std::vector<T>& list, int index, bool& exists) {
    if (index < 0) throw std::out_of_range("index: must not be negative");
    exists = static_cast<std::size_t>(index) < list.size();
    if (!exists) {
      if (list.capacity() < static_cast<std::size_t>(index) + 1) list.reserve(static_cast<std::size_t>(index) + 1);
      list.resize(static_cast<std::size_t>(index) + 1);
    }
    return AsSpan(list)[static_cast<std::size_t>(index)];
  }

  // Cuts the list to sz, or appends copies of c up to sz.
  template <class T>
  static void Resize(std::vector<T>& list, int sz, const T& c) {
    const auto size = static_cast<std::size_t>(std::max(sz, 0));
    if (size < list.size()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(size), list.end());
    } else if (size > list.size()) {
      if (list.capacity() < size) list.reserve(size);
      list.insert(list.end(), size - list.size(), c);
    }
  }
  // The fill is a fresh default: for shared objects one new instance, shared by every added slot.
  template <class T>
  static void Resize(std::vector<T>& list, int sz) {
    Resize(list, sz, MakeFill<T>());
  }

 private:
  template <class T>
  struct IsShared : std::false_type {};
  template <class U>
  struct IsShared<std::shared_ptr<U>> : std::true_type {};

  template <class T>
  static T MakeFill() {
    if constexpr (IsShared<T>::value) {
      return std::make_shared<typename T::element_type>();
    } else {
      return T{};
    }
  }
};

}  // namespace Brightforge::Helpers
