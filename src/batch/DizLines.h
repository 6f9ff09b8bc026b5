#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pyx {

// Where the description of a file line begins, as PYX writes file lines: the
// column of the first DIZ line and of the continuation lines' text.
inline constexpr std::size_t kDescriptionColumn = 15;
// The most lines of a DIZ that become lines of the list.
inline constexpr std::size_t kMaxDizLines = 10;

// The lines of FILES.BBS, without line ends, that list `name` with the DIZ's
// text: the name, blanks to column 15 and the DIZ's first line as the
// description, then each further line as a continuation line of blanks to
// column 15 and the text, as real lists carry them. The text is CP437 and
// kept so; control bytes are dropped (a tab reads as a blank), and so are
// trailing blanks and the empty lines before and after the text. At most 10
// lines, each cut where PYX reads it back whole: a file line's description
// holds at most 144 characters counted from the blank after the name, and a
// text line 144 in all. An empty DIZ gives the name alone.
std::vector<std::string> dizListLines(std::string_view name, std::string_view diz);

}  // namespace pyx
