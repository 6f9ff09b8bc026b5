#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/TextLines.h"

namespace pyx::testing {

// The lines of a list's text as the loader reads them: whole, however long,
// up to a Ctrl-Z.
inline std::vector<std::string> wholeLines(std::string_view text) {
  std::vector<std::string> lines;
  LineSplitter splitter(kWholeLines);
  const auto take = [&](std::string_view line) { lines.emplace_back(line); };
  splitter.feed(text, take);
  splitter.finish(take);
  return lines;
}

}  // namespace pyx::testing
