/*
 * Decides by leading whitespace whether a text line carries on the description above it.
 */
#include "model/FileBlocks.h"

namespace pyx {

bool continuesDescription(std::string_view textLine) {
  if (textLine.empty() || (textLine.front() != ' ' && textLine.front() != '\t')) return false;
  return textLine.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace pyx
