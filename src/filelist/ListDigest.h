#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pyx {

// A digest of a list's bytes, to tell whether the bytes a later look reads
// begin with the same bytes: the standard library's hash of byte strings
// (std::hash<std::string_view>, a 64-bit MurmurHash in libstdc++, some
// gigabytes a second) of each piece of 64 KiB in turn, folded into one.
// Within one run of the program the same bytes always give the same digest,
// however they are handed in; a change gives another but for a chance of one
// in 2^64. It tells changes apart, and guards against no forger: a program
// that can write FILES.BBS can change it anyway.
class ListDigest {
 public:
  static constexpr std::size_t kPiece = std::size_t{64} * 1024;

  // Adds bytes that follow those added so far, cut anywhere: a piece is
  // hashed where it stands in the whole, and only a piece cut short is held
  // until the rest of it comes.
  void add(std::string_view bytes);

  // The digest of every byte added so far.
  std::uint64_t value() const;
  std::int64_t size() const { return size_; }

  static std::uint64_t of(std::string_view bytes);

 private:
  static std::uint64_t fold(std::uint64_t digest, std::string_view piece);

  std::uint64_t folded_ = 0;
  std::string partial_;  // the start of a piece whose rest has not come
  std::int64_t size_ = 0;
};

}  // namespace pyx
