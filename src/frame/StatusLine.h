#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pyx {

// The bar's text between commands: counts, total size and free space, cut so
// that it never passes column 80 however large the figures grow.
std::string statusLineText(std::size_t fileCount, std::int64_t totalBytes,
                           std::optional<std::int64_t> freeBytes);

}  // namespace pyx
