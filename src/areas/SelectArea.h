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

// The full-screen area menu on rows 1-23 and 25; the caller has drawn the frame
// (DrawFrame). Answers with the area chosen with Enter (its path cut to 80
// characters), or that the sysop left with Esc or Ctrl-Q. The selection
// survives between calls, so the menu reopens on the area chosen last.
//
// A caller that has just left a message for the sysop ("This area contains no
// files!") passes it as `bottomMessage`: the menu shows it on row 25 in place of
// the path until the first key, so the message is not lost to the menu's own
// drawing.
AreaChoice SelectArea(const AreaMenuParts& parts, std::string_view bottomMessage = {});

}  // namespace pyx
