#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Brightforge::Helpers {

// A growable bit set stored as 32-bit words; bit i lives in word i / 32 at position i % 32.
// Growing adds clear bits.
class BitArray {
 public:
  BitArray() = default;
  explicit BitArray(int length, bool value = false) { SetLength(length, value); }

  int Length() const { return length_; }
  void SetLength(int length, bool value = false);

  bool Get(int index) const {
    Check(index);
    return (words_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u;
  }
  void Set(int index, bool value) {
    Check(index);
    auto& w = words_[static_cast<std::size_t>(index / 32)];
    const std::uint32_t bit = 1u << (index % 32);
    w = value ? (w | bit) : (w & ~bit);
  }
  bool operator[](int index) const { return Get(index); }

  std::vector<std::int32_t>& Words() { return words_; }
  const std::vector<std::int32_t>& Words() const { return words_; }

 private:
  void Check(int index) const {
    if (index < 0 || index >= length_) throw std::out_of_range("index: bit index is out of range");
  }
  int length_ = 0;
  std::vector<std::int32_t> words_;
};

inline void BitArray::SetLength(int length, bool value) {
  if (length < 0) throw std::out_of_range("length: must not be negative");
  const int old = length_;
  words_.resize(static_cast<std::size_t>((length + 31) / 32), 0);
  length_ = length;
  // Bits past the old length are clear (they may have been set before a shrink).
  for (int i = old; i < length; ++i) Set(i, value);
  if (length % 32 != 0 && !words_.empty()) {
    const std::uint32_t keep = (1u << (length % 32)) - 1u;
    words_.back() = static_cast<std::int32_t>(static_cast<std::uint32_t>(words_.back()) & keep);
  }
}

}  // namespace Brightforge::Helpers
