/*
 * Hashes a file through one fixed buffer, so memory use does not grow with the file, and spells
 * digests as text.
 */
#include "batch/ContentDigest.h"

#include <nettle/sha2.h>

#include <vector>

#include "platform/Platform.h"

namespace pyx {

namespace {

// Large enough that a read costs little beside the hashing of what it gave.
constexpr std::size_t kPiece = std::size_t{256} * 1024;

}  // namespace

std::optional<ContentDigest> contentDigest(InputFile& file) {
  sha256_ctx context{};
  sha256_init(&context);
  std::vector<char> piece(kPiece);
  for (;;) {
    const auto got = file.read(piece);
    if (!got) return std::nullopt;
    // Zero bytes mark the end; an empty file gets the digest of no input.
    if (*got == 0) break;
    sha256_update(&context, *got, reinterpret_cast<const std::uint8_t*>(piece.data()));
  }
  ContentDigest digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

std::string hexText(const ContentDigest& digest) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // The high half goes first: 0xA5 becomes "a5".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace pyx
