#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "areas/AreaMenuParts.h"

namespace pyx {

// How the sysop left the area menu.
struct AreaChoice {
  enum class Kind {
    Area,        // Enter: `path` is the marked area's directory
    Quit,        // Esc
    QuitAtOnce,  // Ctrl-Q
  };
  Kind kind = Kind::Quit;
  std::string path;

  static AreaChoice area(std::string path) { return {Kind::Area, std::move(path)}; }
  static AreaChoice quit() { return {Kind::Quit, {}}; }
  static AreaChoice quitAtOnce() { return {Kind::QuitAtOnce, {}}; }
  friend bool operator==(const AreaChoice&, const AreaChoice&) = default;
};

// The full-screen area menu on the rows of the list window and the bottom row;
// the caller has drawn the frame (DrawFrame). Answers with the area chosen with
// Enter (its path cut to 80 characters), or that the sysop left with Esc or
// Ctrl-Q. The selection survives between calls, so the menu reopens on the
// area chosen last. A screen that changes its size meanwhile shows the menu
// again in the rows it has.
//
// A caller that has just left a message for the sysop ("This area contains no
// files!") passes it as `bottomMessage`: the menu shows it on the bottom row in place of
// the path until the first key, so the message is not lost to the menu's own
// drawing.
AreaChoice SelectArea(const AreaMenuParts& parts, std::string_view bottomMessage = {});

// The menu as SelectArea opens it, without waiting for a key: the items around
// the selected area, its marker, and its path on the bottom row. The screens
// that the transfer commands show over the menu draw it beneath them with this
// when the screen changes its size.
void DrawAreaMenu(const AreaMenuParts& parts);

}  // namespace pyx
