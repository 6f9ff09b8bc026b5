#include "filelist/ListDigest.h"

#include <algorithm>
#include <functional>

namespace pyx {

namespace {

// An odd constant with its bits spread (2^64 over the golden ratio): each
// piece's hash is mixed with the pieces before it, so that the same pieces
// in another order give another digest.
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;

}  // namespace

std::uint64_t ListDigest::fold(std::uint64_t digest, std::string_view piece) {
  return (digest ^ std::hash<std::string_view>{}(piece)) * kMix + 1;
}

void ListDigest::add(std::string_view bytes) {
  size_ += static_cast<std::int64_t>(bytes.size());
  if (!partial_.empty()) {
    const std::size_t taken = std::min(kPiece - partial_.size(), bytes.size());
    partial_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (partial_.size() < kPiece) return;
    folded_ = fold(folded_, partial_);
    partial_.clear();
  }
  while (bytes.size() >= kPiece) {
    folded_ = fold(folded_, bytes.substr(0, kPiece));
    bytes.remove_prefix(kPiece);
  }
  partial_.assign(bytes);
}

std::uint64_t ListDigest::value() const {
  return partial_.empty() ? folded_ : fold(folded_, partial_);
}

std::uint64_t ListDigest::of(std::string_view bytes) {
  ListDigest digest;
  digest.add(bytes);
  return digest.value();
}

}  // namespace pyx
