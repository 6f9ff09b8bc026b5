#include "frame/StatusLine.h"

#include "screen/Strings.h"

namespace pyx {

std::string StatusLineText(std::size_t fileCount, std::int64_t totalBytes,
                           std::optional<std::int64_t> freeBytes) {
  // A drive whose free space cannot be told shows none.
  const std::string text =
      " Number of files = " + IntToStr(static_cast<std::int64_t>(fileCount), 3) +
      "   Size of files = " + KiloText(totalBytes / 1024) +
      "   Free space = " + KiloText(freeBytes.value_or(0) / 1024) + "   ? = Help";
  return Clip(text, 80);
}

}  // namespace pyx
