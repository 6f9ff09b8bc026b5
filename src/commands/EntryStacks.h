#pragma once

namespace pyx {

struct Context;
class EntryStack;

// Where a popped item goes: above the cursor entry (and its first entry
// becomes the cursor), or below it.
enum class PopPlace { Before, After };

// Moves the block that begins at the cursor entry (a file with the lines that
// continue its description, or a text line alone) from the list onto `stack`
// as one item; nothing when it is the whole list.
void PushEntry(Context& ctx, EntryStack& stack);

// Moves the stack's head item into the list next to the cursor, whole: a
// file's block just before or after the block that holds the cursor, a text
// line just before or after the cursor entry; nothing on an empty stack.
void PopEntry(Context& ctx, EntryStack& stack, PopPlace place);

// Draws the first entry of the stack's head item (the file of a block) on the
// bottom row, where it stays until the next key; nothing on an empty stack.
void ShowStackHead(Context& ctx, const EntryStack& stack);

// The keys of the two stacks.
void PushRecord(Context& ctx);   // , and <
void PopBefore(Context& ctx);    // .
void PopAfter(Context& ctx);     // >
void KillEntry(Context& ctx);    // K
void UnkillEntry(Context& ctx);  // U
void ShowStack(Context& ctx);    // ;
void ShowKill(Context& ctx);     // :
void StackPrev(Context& ctx);    // [
void StackNext(Context& ctx);    // ]
void KillPrev(Context& ctx);     // {
void KillNext(Context& ctx);     // }

}  // namespace pyx
