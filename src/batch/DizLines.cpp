#include "batch/DizLines.h"

#include <algorithm>

#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

namespace {

// The DIZ line as the list can hold it: control bytes out (a tab is a blank
// between words), no trailing blanks.
std::string cleanLine(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      line += ' ';
    } else if (byte >= 0x20 && byte != 0x7F) {
      line += c;
    }
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::vector<std::string> dizListLines(std::string_view name, std::string_view diz) {
  std::vector<std::string> text;
  forEachLine(diz, [&](std::string_view raw) { text.push_back(cleanLine(raw)); });
  const auto first =
      std::find_if(text.begin(), text.end(), [](const std::string& l) { return !l.empty(); });
  const auto last =
      std::find_if(text.rbegin(), text.rend(), [](const std::string& l) { return !l.empty(); });
  text = first == text.end() ? std::vector<std::string>{}
                             : std::vector<std::string>(first, last.base());
  if (text.size() > kMaxDizLines) text.resize(kMaxDizLines);

  std::string head(name);
  if (text.empty()) return {head};
  // Blanks up to the description's column; at least one.
  const std::size_t blanks =
      head.size() + 1 < kDescriptionColumn ? kDescriptionColumn - 1 - head.size() : 1;
  head.append(blanks, ' ');
  // The reader takes 144 characters after the name's first blank, the
  // padding included.
  const std::size_t descriptionRoom = kMaxDescription - (blanks - 1);
  const std::string description = Trim(text.front());
  head += withoutTrailingBlanks(clip(description, descriptionRoom));

  std::vector<std::string> lines{withoutTrailingBlanks(head)};
  const std::string indent(kDescriptionColumn - 1, ' ');
  for (std::size_t i = 1; i < text.size(); ++i) {
    // An empty line inside the text stays a continuation line, not a blank
    // line that would end the entry for the BBS.
    lines.push_back(indent + withoutTrailingBlanks(clip(text[i], kMaxDescription - indent.size())));
  }
  return lines;
}

}  // namespace pyx
