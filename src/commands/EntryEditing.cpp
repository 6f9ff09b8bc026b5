#include "commands/EntryEditing.h"

#include <iterator>

#include "model/Context.h"
#include "screen/ListView.h"

namespace pyx {

void CopyPreviousDescription(Context& ctx) {
  FileList& list = ctx.list;
  if (!list.hasPrev(list.cursor)) return;
  list.cursor->description = std::prev(list.cursor)->description;
  list.modified = true;
  DrawEntry(ctx.console, *list.cursor, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

}  // namespace pyx
