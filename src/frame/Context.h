#pragma once

#include <string>

#include "areas/AreaTable.h"
#include "filelist/FileList.h"
#include "filelist/SkipList.h"
#include "frame/Settings.h"
#include "platform/Platform.h"
#include "screen/Console.h"

namespace pyx {

// The program's whole shared state, passed to every command. A test builds one
// on a temporary directory with a real platform and a scripted console.
//
// Who changes what: start-up fills `settings` and `areas`; the area menu alone
// moves the areas' selection and appends temporary areas; loading replaces
// `list`, and the commands edit it; the list view alone moves `list.top`,
// `list.cursor` and `list.cursorRow` (commands call its operations); the search
// commands keep `searchText`.
struct Context {
  Context(Platform& platformRef, Console& consoleRef)
      : platform(platformRef), console(consoleRef) {}

  Platform& platform;
  Console& console;
  Settings settings;
  AreaTable areas;
  FileList list;
  SkipList skipList;
  std::string searchText;  // the remembered search text, at most 12 characters

  // A command left a message on row 25 (LeaveMessage); the command loop keeps
  // it there until the next key instead of repainting the area path.
  bool messageLeft = false;
};

}  // namespace pyx
