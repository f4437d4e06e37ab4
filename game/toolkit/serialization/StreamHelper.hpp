#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace game {

// A byte stream: a read may deliver fewer bytes than asked (0 at the end).
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  virtual std::size_t Read(std::span<std::byte> buffer) = 0;
  virtual void Write(std::span<const std::byte> bytes) = 0;
};

// A stream over bytes in memory.
class MemoryStream : public ByteStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(std::span<std::byte> buffer) override {
    const std::size_t n = std::min(buffer.size(), bytes_.size() - position_);
    if (n) std::memcpy(buffer.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  void Write(std::span<const std::byte> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  const std::vector<std::byte>& bytes() const { return bytes_; }

 private:
  std::vector<std::byte> bytes_;
  std::size_t position_ = 0;
};

class EndOfStreamError : public std::runtime_error {
 public:
  EndOfStreamError() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

// Raw fixed-size values on byte streams: their in-memory bytes in the machine's order.
struct StreamHelper {
  // Fills the whole buffer; the bytes read before an early end stay in it.
  static void ReadExactly(ByteStream& stream, std::span<std::byte> buffer) {
    std::size_t n = stream.Read(buffer);
    while (n < buffer.size()) {
      const std::size_t more = stream.Read(buffer.subspan(n));
      if (more == 0) throw EndOfStreamError();
      n += more;
    }
  }

  template <class T>
  static T ReadPrimitive(ByteStream& stream) {
    if constexpr (!IsPlain<T>) {
      throw std::invalid_argument("Type contains references and cannot be read from a stream.");
    } else {
      std::byte bytes[sizeof(T)] = {};
      ReadExactly(stream, bytes);
      T value;
      std::memcpy(&value, bytes, sizeof(T));
      return value;
    }
  }

  template <class T>
  static void WritePrimitive(ByteStream& stream, const T& value) {
    if constexpr (!IsPlain<T>) {
      throw std::invalid_argument("Type contains references and cannot be written to a stream.");
    } else {
      std::byte bytes[sizeof(T)];
      std::memcpy(bytes, &value, sizeof(T));
      stream.Write(bytes);
    }
  }

 private:
  // Pointers (and anything not trivially copyable) refer to memory that a stream cannot carry.
  template <class T>
  static constexpr bool IsPlain =
      std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T>;
};

}  // namespace game
