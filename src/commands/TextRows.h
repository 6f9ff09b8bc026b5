#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/PagedView.h"

namespace pyx {

class InputFile;

// A file as rows of text, read only where rows are asked for: a 4 GB upload
// shows its first page at once, and its last from its end. A line ends at LF
// (a CR before it is dropped) and is wrapped at the row's width; a TAB moves
// to the next multiple of 8; every other byte is one CP437 character, a
// control byte among them, which the view draws as a blank. A line that
// fills its row exactly takes no empty row after it.
//
// Going back, a row is found from the LF before it, looked for up to 64 KB
// back: a longer line (a binary file's) is wrapped from that point instead,
// which shows every byte all the same.
class TextRows final : public ViewSource {
 public:
  TextRows(std::unique_ptr<InputFile> file, std::int64_t size);

  std::vector<Row> rowsFrom(Place place, std::size_t count, int width) override;
  std::vector<Place> rowsBefore(Place place, std::size_t count, int width) override;
  Place end() override { return size_; }

 private:
  // The bytes from `offset` on, up to `length` of them (fewer at the end or
  // where a read fails).
  std::string bytesAt(std::int64_t offset, std::size_t length);

  std::unique_ptr<InputFile> file_;
  std::int64_t size_;
};

// A text in memory (an archive's description) as TextRows lays out a file.
std::vector<std::string> textRowsOf(std::string_view text, int width);

}  // namespace pyx
