#pragma once

#include <optional>
#include <string_view>

#include "areas/SelectArea.h"

namespace pyx {

struct Context;

// What the bottom row says when an area gives no entry at all.
inline constexpr std::string_view kNoFilesMessage = "This area contains no files!";

// Loads the list of ctx.list.areaPath (readArea), telling the sysop on the
// bottom row while FILES.BBS is read, and clears the bottom row afterwards;
// what killed writes and copies left in the area is erased on the way. The
// area is held for this process while it is loaded (ctx.areaHold); where
// another PYX holds it too, the bottom row says so until the next key. The
// list must be empty; the view's position is left to the caller.
void loadArea(Context& ctx);

// Loads the list's own area again from disk, as the sysop may have changed its
// files meanwhile, the cursor kept on its place where the new list still has
// it, and draws it. An area that has lost every entry gets the area menu (Esc
// there tries the area once more, Ctrl-Q ends the program with status 1). The
// caller has seen to it that nothing of the list in memory is lost: it is not
// modified and its stacks are empty.
void ReloadArea(Context& ctx);

// What leaving the area menu does where an area is to be loaded: Ctrl-Q ends
// the program with `quitAtOnceStatus` (throws ProcessExit); Esc ends it with
// `quitStatus`, or, without one, loads the list's own area again.
struct MenuLeaving {
  std::optional<int> quitStatus;
  int quitAtOnceStatus = 1;
};

// The area menu, then the area chosen loaded (loadArea), until an area gives
// entries: one that gives none is refused with "This area contains no files!"
// on the bottom row and the menu again. `message` stands on the bottom row when the menu first
// opens. The caller has drawn the frame and emptied the list, and places the
// view afterwards. Returns the answer that loaded the list: the area chosen, or
// Quit where Esc loaded the list's own area again.
AreaChoice ChooseAreaWithEntries(Context& ctx, const MenuLeaving& leaving,
                                 std::string_view message = {});

}  // namespace pyx
