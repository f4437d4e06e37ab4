#pragma once

#include <array>
#include <functional>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace Brightforge::Helpers {

struct EnumerableExtension {
  // A view of an array or of exactly a std::vector; anything else (a class derived from vector too)
  // gives an empty view and false.
  template <class T>
  static bool TryGetSpan(std::vector<T>& source, std::span<T>& span) {
    span = std::span<T>(source.data(), source.size());
    return true;
  }
  template <class T, std::size_t N>
  static bool TryGetSpan(std::array<T, N>& source, std::span<T>& span) {
    span = std::span<T>(source.data(), N);
    return true;
  }
  template <class T, std::size_t N>
  static bool TryGetSpan(T (&source)[N], std::span<T>& span) {
    span = std::span<T>(source, N);
    return true;
  }
  template <class S, class T>
  static bool TryGetSpan(S& /*source*/, std::span<T>& span) {
    span = {};
    return false;
  }

  // Three-way comparer: negative, zero or positive. Without one the key's own ordering is used.
  template <class K>
  using Comparer = std::function<int(const K&, const K&)>;

  // The element with the greatest key; ties keep the earlier element. False for an empty source.
  template <class R, class Sel, class T = std::ranges::range_value_t<R>, class K = std::invoke_result_t<Sel&, const T&>>
  static bool TryGetMaxBy(const R& source, Sel selector, T& max, Comparer<K> comparer = nullptr) {
    return Extreme(source, selector, max, Order(comparer), +1);
  }
  template <class R, class Sel, class T = std::ranges::range_value_t<R>, class K = std::invoke_result_t<Sel&, const T&>>
  static bool TryGetMinBy(const R& source, Sel selector, T& min, Comparer<K> comparer = nullptr) {
    return Extreme(source, selector, min, Order(comparer), -1);
  }
  template <class R, class Sel, class T = std::ranges::range_value_t<R>, class K = std::invoke_result_t<Sel&, const T&>>
  static bool TryGetMinMaxBy(const R& source, Sel selector, std::pair<T, T>& minMax, Comparer<K> comparer = nullptr) {
    const auto order = Order(comparer);
    auto it = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (it == end) {
      minMax = {T{}, T{}};
      return false;
    }
    minMax = {*it, *it};
    K minKey = selector(minMax.first);
    K maxKey = selector(minMax.second);
    for (++it; it != end; ++it) {
      K key = selector(*it);
      if (order(key, minKey) < 0) {
        minMax.first = *it;
        minKey = std::move(key);
      } else if (order(key, maxKey) > 0) {
        minMax.second = *it;
        maxKey = std::move(key);
      }
    }
    return true;
  }

  // A new list in random order (a fresh generator per call); the source is unchanged.
  template <class R, class T = std::ranges::range_value_t<R>>
  static std::vector<T> Shuffle(const R& source) {
    std::vector<T> list(std::ranges::begin(source), std::ranges::end(source));
    std::mt19937 generator{std::random_device{}()};
    for (std::size_t n = list.size(); n > 1; --n) {
      const auto k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
      std::swap(list[k], list[n - 1]);
    }
    return list;
  }

 private:
  template <class K>
  static Comparer<K> Order(Comparer<K> comparer) {
    if (comparer) return comparer;
    return [](const K& a, const K& b) { return a < b ? -1 : (b < a ? 1 : 0); };
  }
  template <class R, class Sel, class T, class K>
  static bool Extreme(const R& source, Sel& selector, T& best, const Comparer<K>& order, int direction) {
    auto it = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (it == end) {
      best = T{};
      return false;
    }
    best = *it;
    K bestKey = selector(best);
    for (++it; it != end; ++it) {
      K key = selector(*it);
      if (order(key, bestKey) * direction > 0) {
        best = *it;
        bestKey = std::move(key);
      }
    }
    return true;
  }
};

}  // namespace Brightforge::Helpers
