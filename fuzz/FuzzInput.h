/*
 * Hands out the caller's bytes front to back by shrinking a view over them; nothing is copied, so
 * the buffer must outlive this object and the pieces it returns.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pyx::fuzz {

// The fuzzer's bytes, taken a piece at a time.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return rest_.empty(); }
  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  std::string_view bytes(std::size_t most) {
    // substr stops at the end of the input, so a request for too much gives a shorter or empty
    // piece.
    const std::string_view piece = rest_.substr(0, most);
    rest_.remove_prefix(piece.size());
    return piece;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace pyx::fuzz
