#include "commands/WriteList.h"

#include <string_view>

#include "filelist/WriteListFile.h"
#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::string_view kWriteQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure? ";

}  // namespace

void WriteList(Context& ctx) {
  Console& console = ctx.console;
  if (AskOnBottomLine(console, kWriteQuestion) == 'N') {
    ParkCursor(console);
    return;
  }
  if (writeListFile(ctx.platform, ctx.list)) ClearBottomLine(console);
  ctx.list.modified = false;
  ParkCursor(console);
}

}  // namespace pyx
