#pragma once

#include <string>

#include "model/ConsoleMode.h"

namespace pyx {

// What start-up reads from the command line and the program's own setup.
struct Settings {
  ConsoleMode consoleMode = ConsoleMode::Local;
  AnsiCharset ansiCharset = AnsiCharset::Cp437;  // "--utf8" asks for Utf8
  std::string areaDatPath;                       // at most 80 characters when typed
  std::string programDir;  // host path of the program's directory, ending in '/'
  // The setup directory PYX-SKIP.LST is read from: the first that holds one
  // that may be trusted; empty when none does.
  std::string skipListDir;
  int columns = 5;         // area menu columns, 3..8, lowered to the number of areas
  int columnWidth = 16;    // from the columns asked for, before the lowering
  bool pathGiven = false;  // "-P" named the first area; the menu is skipped
  // "--size=COLUMNSxROWS": the local screen keeps that size, at the top left of
  // a larger terminal; 0 x 0 (no --size) takes the terminal's own size.
  int screenColumns = 0;
  int screenRows = 0;
};

}  // namespace pyx
