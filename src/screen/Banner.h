/*
 * Defines fixed screen texts as inline constants, so that all files including them share one
 * object without a separate definition.
 */
#pragma once

#include <string_view>

namespace pyx {

inline constexpr std::string_view kBanner =
    "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager";
inline constexpr std::string_view kTitleBar =
    "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager ^Q=quit ?=help";
inline constexpr std::string_view kPressAnyKey = "Press any key to continue!";

}  // namespace pyx
