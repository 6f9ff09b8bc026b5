#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pyx {

// One usable file area.
struct AreaNode {
  std::string path;  // the directory, ending in a separator; at most 80 characters
};

// The areas of AREA.DAT in record order, then the temporary ones the menu adds.
// Built once at start-up and kept until the program ends. The menu's selection
// survives between calls: `selectedIndex` is the 1-based position of the
// selected area, and only the area menu moves it.
struct AreaTable {
  std::vector<AreaNode> areas;
  std::size_t selectedIndex = 1;

  std::size_t count() const { return areas.size(); }
  AreaNode& current() { return areas[selectedIndex - 1]; }
  const AreaNode& current() const { return areas[selectedIndex - 1]; }
};

}  // namespace pyx
