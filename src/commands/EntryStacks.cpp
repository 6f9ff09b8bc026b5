#include "commands/EntryStacks.h"

#include <iterator>

#include "filelist/WriteListFile.h"
#include "model/Context.h"
#include "model/FileBlocks.h"
#include "screen/Console.h"
#include "screen/ListEdits.h"
#include "screen/ListView.h"

namespace pyx {

void PushEntry(Context& ctx, EntryStack& stack) {
  if (ctx.list.pushCursorEntry(stack)) DrawList(ctx.console, ctx.list);
}

namespace {

// Where the head item goes. A file's block goes between blocks, before or after
// the one that holds the cursor, so that it neither takes another file's
// continuation lines for its own nor parts them from their file; a text line
// goes just before or after the cursor, as I puts a blank line, and may so
// become a line of a description.
EntryRef popPosition(FileList& list, const EntryStack& stack, PopPlace place) {
  const bool before = place == PopPlace::Before;
  if (stack.head().status == EntryStatus::Text) {
    return before ? list.cursor : std::next(list.cursor);
  }
  const EntryRef start = blockStart(list.cursor, list.head());
  return before ? start : blockEnd(start, list.none());
}

}  // namespace

void PopEntry(Context& ctx, EntryStack& stack, PopPlace place) {
  if (stack.empty()) return;
  FileList& list = ctx.list;
  const EntryRef entry = stack.pop(list.entries, popPosition(list, stack, place));
  if (place == PopPlace::Before) cursorOnEntryBefore(list, entry);
  list.count(*entry);
  list.modified = true;
  DrawList(ctx.console, list);
}

void ShowStackHead(Context& ctx, const EntryStack& stack) {
  if (stack.empty()) return;
  DrawEntry(ctx.console, stack.head(), ctx.console.layout().bottomRow());
  ParkCursor(ctx.console);
  ctx.console.setMessageLeft(true);
}

void PushRecord(Context& ctx) { PushEntry(ctx, ctx.list.pushStack); }
void PopBefore(Context& ctx) { PopEntry(ctx, ctx.list.pushStack, PopPlace::Before); }
void PopAfter(Context& ctx) { PopEntry(ctx, ctx.list.pushStack, PopPlace::After); }
void KillEntry(Context& ctx) {
  FileList& list = ctx.list;
  if (list.empty() || list.cursor == list.none()) return;
  // What the sysop sees killed is what the next write may erase: the file
  // the entry shows, as it is now, and nothing that comes under its name
  // afterwards.
  const auto file = killedFileOf(ctx.platform, list.directory, *list.cursor);
  if (!list.pushCursorEntry(list.killStack)) return;
  if (file) list.killStack.keepHeadFile(*file);
  DrawList(ctx.console, list);
}
void UnkillEntry(Context& ctx) { PopEntry(ctx, ctx.list.killStack, PopPlace::Before); }
void ShowStack(Context& ctx) { ShowStackHead(ctx, ctx.list.pushStack); }
void ShowKill(Context& ctx) { ShowStackHead(ctx, ctx.list.killStack); }

// Rotating changes only which entry is the head; the list itself stays untouched, so `modified` is
// not set.
void StackPrev(Context& ctx) {
  ctx.list.pushStack.rotatePrev();
  ShowStack(ctx);
}

void StackNext(Context& ctx) {
  ctx.list.pushStack.rotateNext();
  ShowStack(ctx);
}

void KillPrev(Context& ctx) {
  ctx.list.killStack.rotatePrev();
  ShowKill(ctx);
}

void KillNext(Context& ctx) {
  ctx.list.killStack.rotateNext();
  ShowKill(ctx);
}

}  // namespace pyx
