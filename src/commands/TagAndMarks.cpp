#include "commands/TagAndMarks.h"

#include "model/Context.h"
#include "screen/ListView.h"

namespace pyx {

void ToggleTag(Context& ctx) {
  FileList& list = ctx.list;
  list.cursor->tagged = !list.cursor->tagged;
  LineDown(ctx.console, list);
  // At the end of the list the cursor stays: show its mark with the new tag.
  if (!list.hasNext(list.cursor)) ShowCursorMark(ctx.console, list);
}

void MarkFirst(Context& ctx) { ctx.list.markFirst = ctx.list.cursor; }

void MarkLast(Context& ctx) { ctx.list.markLast = ctx.list.cursor; }

}  // namespace pyx
