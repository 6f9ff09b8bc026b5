#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pyx {

class InputFile;

// The SHA-256 of a file's contents: two files of one size with one digest are
// taken as equal.
using ContentDigest = std::array<std::uint8_t, 32>;

// The digest of the file read from where it stands to its end, in one pass;
// nothing when a read fails.
std::optional<ContentDigest> contentDigest(InputFile& file);

// The digest in lower-case hexadecimal, as sha256sum prints it.
std::string hexText(const ContentDigest& digest);

}  // namespace pyx
