#include "frame/StatusLine.h"

#include <algorithm>
#include <string_view>

#include "text/Strings.h"

namespace pyx {

std::string statusLineText(std::size_t fileCount, std::int64_t totalBytes,
                           std::optional<std::int64_t> freeBytes) {
  // A drive whose free space cannot be told shows none.
  const std::string figures =
      " Number of files = " + IntToStr(static_cast<std::int64_t>(fileCount), 3) +
      "   Size of files = " + KiloText(totalBytes / 1024) +
      "   Free space = " + KiloText(freeBytes.value_or(0) / 1024);
  // A six-digit count beside two five-character figures is one or two
  // characters too wide: the gap before the help hint gives them up, so that
  // "? = Help" still shows whole.
  constexpr std::string_view kHelp = "? = Help";
  constexpr std::size_t kWidth = 80;
  constexpr std::size_t kGap = 3;
  const std::size_t room =
      kWidth > figures.size() + kHelp.size() ? kWidth - figures.size() - kHelp.size() : 0;
  return clip(
      figures + std::string(std::clamp<std::size_t>(room, 1, kGap), ' ') + std::string(kHelp),
      kWidth);
}

}  // namespace pyx
