#pragma once

namespace pyx {

struct Context;
class EntryStack;

// Where a popped entry goes: just before the cursor entry (and becomes the
// cursor), or just after it.
enum class PopPlace { Before, After };

// Moves the cursor entry from the list onto `stack`; nothing on a list of one
// entry.
void PushEntry(Context& ctx, EntryStack& stack);

// Moves the stack's head entry into the list next to the cursor; nothing on an
// empty stack.
void PopEntry(Context& ctx, EntryStack& stack, PopPlace place);

// Draws the stack's head entry on the bottom row, where it stays until the next key;
// nothing on an empty stack.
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
