#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pyx {

class Console;

// What a full-screen view shows, row by row: a file's text, an archive's
// members. A place is where a row begins (a byte of a file, a row's number);
// the source says which rows follow a place and which come before it, so
// that the view holds no more than the rows it shows, whatever the size of
// what it shows.
class ViewSource {
 public:
  using Place = std::int64_t;
  struct Row {
    std::string text;  // CP437, at most `width` characters
    Place next = 0;    // where the row after it begins
  };

  virtual ~ViewSource() = default;
  // Up to `count` rows from `place` on, each of at most `width` characters;
  // fewer where the end comes first.
  virtual std::vector<Row> rowsFrom(Place place, std::size_t count, int width) = 0;
  // Where up to `count` rows before `place` begin, the nearest last; fewer
  // where the start comes first.
  virtual std::vector<Place> rowsBefore(Place place, std::size_t count, int width) = 0;
  // The place after the last row.
  virtual Place end() = 0;
};

// A view of `source` over the whole screen: its rows in the list window, the
// bar with `title` and how far the view has come, the keys on the bottom row.
// The list's keys move it (Home, End, PgUp, PgDn, Up, Down and their keypad
// digits, a page being the window less one row); Esc or Q ends it. A control
// byte in a row is drawn as a blank, so that nothing shown ever commands the
// terminal. A resize draws it again at the new size. The caller draws what
// comes back.
void ShowPagedView(Console& console, ViewSource& source, std::string_view title);

}  // namespace pyx
