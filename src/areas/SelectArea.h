#pragma once

#include <string>
#include <string_view>

#include "model/Context.h"

namespace pyx {

// The answers of the area menu besides an area's path.
inline constexpr std::string_view kMenuQuit = "QUIT";            // Esc
inline constexpr std::string_view kMenuQuitQuick = "QUITQUICK";  // Ctrl-Q

// The full-screen area menu on rows 1-23 and 25; the caller has drawn the frame
// (DrawFrame). Returns the path of the area chosen with Enter, or kMenuQuit or
// kMenuQuitQuick. The selection survives between calls, so the menu reopens on
// the area chosen last.
//
// A caller that has just left a message for the sysop ("This area contains no
// files!") passes it as `bottomMessage`: the menu shows it on row 25 in place of
// the path until the first key, so the message is not lost to the menu's own
// drawing.
std::string SelectArea(Context& ctx, std::string_view bottomMessage = {});

}  // namespace pyx
