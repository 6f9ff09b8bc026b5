#pragma once

#include <string_view>

#include "model/FileList.h"

namespace pyx {

struct Context;

// What a search examines in each entry.
enum class SearchField { Name, Description, Both };

// The first entry below `from` whose field holds `upperText` anywhere, the
// field upper-cased (a to z only) for the test; none when no entry below does.
// An empty text matches nothing.
EntryRef findBelow(FileList& list, EntryRef from, std::string_view upperText, SearchField field);

// ^F, ^D and ^B: asks on the bottom row for the text (at most 12 characters, offered
// as the search before left it and kept upper-cased for the next), moves the
// cursor to the first match below it and leaves " found!" or " NOT found!" on
// the bottom row. The search never wraps to the top and never examines the cursor
// entry.
void SearchList(Context& ctx, SearchField field);
void SearchInName(Context& ctx);
void SearchInDescription(Context& ctx);
void SearchInBoth(Context& ctx);

}  // namespace pyx
