#pragma once

#include <string>
#include <vector>

#include "archive/ArchiveListing.h"
#include "screen/PagedView.h"

namespace pyx {

// An archive's listing as the rows of a view, a place being a row's number:
// its description first when it has one (its member's path, its text as
// TextRows lays out a file, a blank row), a heading, a row per member (size,
// date and time, path; a path too long for its row goes on in the rows below,
// under its column), and the members' count and bytes. The rows are laid out
// for the width last asked for, which `end` counts.
class ArchiveRows final : public ViewSource {
 public:
  explicit ArchiveRows(ArchiveListing listing);

  std::vector<Row> rowsFrom(Place place, std::size_t count, int width) override;
  std::vector<Place> rowsBefore(Place place, std::size_t count, int width) override;
  Place end() override { return static_cast<Place>(rows_.size()); }

  // What the bar says of the archive after its name and size.
  std::string summary() const;

 private:
  void layOut(int width);

  ArchiveListing listing_;
  int width_ = 0;
  std::vector<std::string> rows_;
};

}  // namespace pyx
