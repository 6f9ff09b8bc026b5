#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/Context.h"
#include "transfer/TransferFile.h"
#include "transfer/TransferMode.h"

// What the copy and move commands, single and mass, do alike.
namespace pyx {

// The target area from the area menu (the caller has drawn the frame), cut to
// 80 characters and opened, once for the whole transfer: every file goes into
// that directory, whatever becomes of its path meanwhile. Nothing when the
// sysop leaves the menu with Esc or Ctrl-Q; the failure when the directory
// cannot be opened.
std::optional<OrFailure<Directory>> ChooseTargetArea(Context& ctx);

// Asks the transfer's question, drawn by `drawQuestion` over the area menu that
// chose the target, and waits for Y or N (AskYesNo). A screen that changes its
// size meanwhile gets the frame, the menu and the question again.
char AskOverTargetMenu(Context& ctx, const std::function<void()>& drawQuestion);

// "There is not enough space on drive D to complete the copy!", D being the
// first character of targetDir's path as it stands.
std::string noRoomMessage(const Directory& targetDir, TransferMode mode);

// The transfer of the cursor entry's file into targetDir (TransferFile), its
// line and the lines that continue its description put into the target's
// FILES.BBS (AddEntryToTargetList) and, for a move, the entry's block taken
// out of the list as K takes it out, and released: the kill stack is as it
// was. A block that is the whole list stays, its entry Offline; so does a
// moved entry whose line the target list could not take, so that its lines
// are not lost. The outcome's message says what went wrong.
TransferOutcome TransferCursorEntry(Context& ctx, const Directory& targetDir, TransferMode mode);

}  // namespace pyx
