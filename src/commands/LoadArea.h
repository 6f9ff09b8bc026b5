#pragma once

#include <string_view>

namespace pyx {

struct Context;

// What row 25 says when an area gives no entry at all.
inline constexpr std::string_view kNoFilesMessage = "This area contains no files!";

// Loads the list of ctx.list.areaPath (readArea), telling the sysop on row 25
// while FILES.BBS is read, and clears row 25 afterwards. The list must be
// empty; the view's position is left to the caller.
void loadArea(Context& ctx);

}  // namespace pyx
