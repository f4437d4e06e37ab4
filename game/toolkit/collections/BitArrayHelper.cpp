#include "game/toolkit/collections/BitArrayHelper.hpp"

#include <algorithm>
#include <stdexcept>

namespace Brightforge::Helpers {
namespace {
// The last word counts only with its bits below the length.
std::uint32_t LastWordMask(const BitArray& a) {
  const int rest = a.Length() % 32;
  return rest == 0 ? 0xFFFFFFFFu : (1u << rest) - 1u;
}
void RequireWord(const BitArray& a) {
  if (a.Words().empty()) throw std::out_of_range("mask: the bit set has no words");
}
}  // namespace

void BitArrayHelper::SetOrReserve(BitArray& array, int index, bool value) {
  if (index >= array.Length()) array.SetLength(std::max(index + 1, 2 * array.Length()));
  array.Set(index, value);
}

void BitArrayHelper::SetOrReserveExact(BitArray& array, int index, bool value) {
  if (index >= array.Length()) array.SetLength(index + 1);
  array.Set(index, value);
}

bool BitArrayHelper::GetOrReserve(BitArray& array, int index) {
  if (index < array.Length()) return array.Get(index);
  array.SetLength(std::max(index + 1, 2 * array.Length()));
  return false;
}

bool BitArrayHelper::GetOrReserveExact(BitArray& array, int index) {
  if (index < array.Length()) return array.Get(index);
  array.SetLength(index + 1);
  return false;
}

int BitArrayHelper::PopCount(std::int32_t c) {
  std::uint32_t v = static_cast<std::uint32_t>(c);
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  v = (v + (v >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((v * 0x01010101u) >> 24);
}

int BitArrayHelper::BitIndex(std::int32_t int32, int kth) {
  const std::uint32_t w = static_cast<std::uint32_t>(int32);
  int seen = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (!((w >> bit) & 1u)) continue;
    if (seen == kth) return bit;
    ++seen;
  }
  return -1;
}

int BitArrayHelper::BitIndex(const BitArray& bitArray, int kth) {
  if (static_cast<unsigned>(kth) >= static_cast<unsigned>(bitArray.Length())) return -1;
  const auto& words = bitArray.Words();
  int before = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int count = PopCount(words[i]);
    if (before + count > kth) {
      const int bit = BitIndex(words[i], kth - before);
      return bit < 0 ? -1 : bit + 32 * static_cast<int>(i);
    }
    before += count;
  }
  return -1;
}

int BitArrayHelper::PopCount(const BitArray& mask) {
  RequireWord(mask);
  const auto& words = mask.Words();
  int total = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) total += PopCount(words[i]);
  total += PopCount(static_cast<std::int32_t>(static_cast<std::uint32_t>(words.back()) & LastWordMask(mask)));
  return total;
}

BitArray& BitArrayHelper::Difference(BitArray& bitArray, const BitArray& other) {
  auto& words = bitArray.Words();
  const auto& others = other.Words();
  if (others.size() < words.size()) throw std::out_of_range("other: needs at least as many words as the first set");
  for (std::size_t i = 0; i < words.size(); ++i) words[i] &= ~others[i];
  return bitArray;
}

bool BitArrayHelper::AllTrue(const BitArray& mask) {
  RequireWord(mask);
  const auto& words = mask.Words();
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (static_cast<std::uint32_t>(words[i]) != 0xFFFFFFFFu) return false;
  const std::uint32_t m = LastWordMask(mask);
  return (static_cast<std::uint32_t>(words.back()) & m) == m;
}

bool BitArrayHelper::AnyTrue(const BitArray& mask) {
  for (auto w : mask.Words())
    if (w != 0) return true;
  return false;
}

bool BitArrayHelper::AllFalse(const BitArray& mask) { return !AnyTrue(mask); }

bool BitArrayHelper::AnyFalse(const BitArray& mask) {
  const auto& words = mask.Words();
  if (words.empty()) return false;
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (static_cast<std::uint32_t>(words[i]) != 0xFFFFFFFFu) return true;
  const std::uint32_t m = LastWordMask(mask);
  return (static_cast<std::uint32_t>(words.back()) & m) != m;
}

}  // namespace Brightforge::Helpers
