#pragma once

#include "model/AreaTable.h"
#include "model/FileList.h"
#include "model/Settings.h"
#include "platform/Platform.h"
#include "screen/Console.h"

namespace pyx {

// What the area menu works with: the console it draws on and reads, the areas
// with their selection (which the menu moves, and to which TAB appends), the
// settings that lay it out, the platform that tries a typed directory, and the
// list, whose cursor entry colours the typed text as on every field of the bottom row.
struct AreaMenuParts {
  Console& console;
  Platform& platform;
  AreaTable& areas;
  const Settings& settings;
  const FileList& list;
};

}  // namespace pyx
