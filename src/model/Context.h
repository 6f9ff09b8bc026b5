#pragma once

#include <memory>
#include <string>

#include "model/AreaTable.h"
#include "model/FileList.h"
#include "model/Settings.h"
#include "model/SkipList.h"
#include "platform/Platform.h"

namespace pyx {

// The console is only named here: the model lies below the screen, which draws
// it. Commands that draw include screen/Console.h themselves.
class Console;

// The program's whole shared state, passed to every command. A test builds one
// on a temporary directory with a real platform and a scripted console.
//
// Who changes what: start-up fills `settings` and `areas`; the area menu alone
// moves the areas' selection and appends temporary areas; loading replaces
// `list`, and the commands edit it; the list view and the list's own taking
// out of its cursor entry alone move `list.top`, `list.cursor` and
// `list.cursorRow` (commands call their operations); the search commands keep
// `searchText`.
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
  // The loaded area held against other PYX while it is loaded (loadArea).
  std::unique_ptr<AreaHold> areaHold;
};

}  // namespace pyx
