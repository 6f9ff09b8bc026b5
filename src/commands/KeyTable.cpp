/*
 * Ties keystrokes to the functions that carry them out and to the words the help screen shows for
 * them. One constant array holds it all: listKeys gives out the whole of it, findListKey one row,
 * and keyLabel spells a key for display. Functions in the rows take a Context alone, so moves that
 * want a console and a list go through Navigate. A new key needs a row here, and a column in the
 * layout of HelpCommand.cpp if the help screen is to show it.
 */
#include "commands/KeyTable.h"

#include <array>

#include "commands/AdoptAndAbandon.h"
#include "commands/ChangeFileDate.h"
#include "commands/EntryEditing.h"
#include "commands/EntryStacks.h"
#include "commands/HelpCommand.h"
#include "commands/NewAreaCommand.h"
#include "commands/QuitCommands.h"
#include "commands/RenameFile.h"
#include "commands/SearchList.h"
#include "commands/ShellToDos.h"
#include "commands/SortRange.h"
#include "commands/TagAndMarks.h"
#include "commands/ViewerKeys.h"
#include "commands/WriteList.h"
#include "model/Context.h"
#include "screen/ListView.h"
#include "transfer/CopyMoveCommands.h"
#include "transfer/MassCopyMove.h"

namespace pyx {

namespace {

// The move is a template argument, not a parameter, so each use makes a plain function of its own
// whose address a row can hold.
template <void (*Move)(Console&, FileList&)>
void Navigate(Context& ctx) {
  Move(ctx.console, ctx.list);
}

void Redraw(Context& ctx) { RedrawScreen(ctx.console, ctx.list); }

constexpr Keystroke ch(char code) { return charKey(static_cast<std::uint8_t>(code)); }
constexpr Keystroke ctrl(char letter) { return charKey(key::ctrl(letter)); }
constexpr Keystroke alt(std::uint8_t scanCode) { return extendedKey(scanCode); }

// The PC keyboard's scan codes of the Alt keys the list view knows.
constexpr std::uint8_t kAltV = 47;
constexpr std::uint8_t kAltF = 33;
constexpr std::uint8_t kAltL = 38;
constexpr std::uint8_t kAltZ = 44;
constexpr std::uint8_t kAltS = 31;

// Letters stand here as capitals and findListKey folds no case, so its caller must pass 'A' to
// reach that row. An empty help text leaves a key working but unexplained, as for ',' which does
// the same as '<'. No key should stand twice: the first row wins and the second would never be
// found.
const std::array kListKeys = {
    ListKey{ch('7'), Navigate<TopOfList>, "TopOfList"},
    ListKey{ch('8'), Navigate<LineUp>, "LineUp"},
    ListKey{ch('9'), Navigate<PageUp>, "PageUp"},
    ListKey{ch('1'), Navigate<BottomOfList>, "BottomOfList"},
    ListKey{ch('2'), Navigate<LineDown>, "LineDown"},
    ListKey{ch('3'), Navigate<PageDown>, "PageDown"},
    ListKey{ch('A'), AdoptAbandon, "Adopt/Abandon"},
    ListKey{ch('E'), EditDescription, "Edit Description"},
    ListKey{ch('I'), InsertBlank, "Insert Blank"},
    ListKey{ch('R'), RenameFile, "Rename File"},
    ListKey{ch('D'), ChangeFileDate, "Change File Date"},
    ListKey{ctrl('A'), AdoptAll, "Adopt ALL"},
    ListKey{ctrl('X'), CopyPreviousDescription, ""},
    ListKey{ch('C'), CopyCommand, "Copy to New Area"},
    ListKey{ch('M'), MoveCommand, "Move to New Area"},
    ListKey{ch('$'), MassCopyCommand, "Mass Copy"},
    ListKey{ch('#'), MassMoveCommand, "Mass Move"},
    ListKey{ch(' '), ToggleTag, "Toggle Tag"},
    ListKey{ch('<'), PushRecord, "Push Record"},
    ListKey{ch(','), PushRecord, ""},
    ListKey{ch('>'), PopAfter, "Pop Record"},
    ListKey{ch('.'), PopBefore, ""},
    ListKey{ch('K'), KillEntry, "Kill Entry"},
    ListKey{ch('U'), UnkillEntry, "UnKill Entry"},
    ListKey{ch('['), StackPrev, "Stack Prev"},
    ListKey{ch(']'), StackNext, "Stack Next"},
    ListKey{ch('{'), KillPrev, "Prev Kill"},
    ListKey{ch('}'), KillNext, "Next Kill"},
    ListKey{ch(';'), ShowStack, "Show Stack"},
    ListKey{ch(':'), ShowKill, "Show Kill"},
    ListKey{ch('F'), MarkFirst, "Mark First"},
    ListKey{ch('L'), MarkLast, "Mark Last"},
    ListKey{ch('S'), SortByName, "Sort by Name"},
    ListKey{ch('T'), SortByTime, "Sort by Time"},
    ListKey{ctrl('F'), SearchInName, "In File Name"},
    ListKey{ctrl('D'), SearchInDescription, "In Description"},
    ListKey{ctrl('B'), SearchInBoth, "In Both"},
    ListKey{alt(kAltV), ViewFile, "View File"},
    ListKey{alt(kAltF), ForceArchiveView, "Force Archive View"},
    ListKey{alt(kAltL), ForceListView, "Force Text View"},
    ListKey{alt(kAltZ), VpicView, ""},
    ListKey{ch('N'), NewAreaCommand, "New Area"},
    ListKey{ch('W'), WriteList, "Write List"},
    ListKey{ch('!'), Redraw, "ReDraw Screen"},
    ListKey{alt(kAltS), ShellToDos, "Sysop Shell"},
    ListKey{ch('?'), ShowHelp, ""},
    ListKey{ch('Q'), QuitCommand, ""},
    ListKey{ctrl('Q'), QuitAtOnce, ""},
};

}  // namespace

// The span, like the pointers findListKey returns, stays valid after the call because the array is
// static and constant.
std::span<const ListKey> listKeys() { return kListKeys; }

// Null for a key without a row, which callers must check, as helpLine does.
const ListKey* findListKey(Keystroke key) {
  for (const ListKey& row : kListKeys) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// An extended key is named by its scan code, such as "ALT-V", and gets an empty string when that
// code has no letter.
std::string keyLabel(Keystroke key) {
  if (isExtended(key)) {
    const auto letter = altLetter(key.scanCode);
    return letter ? std::string("ALT-") + *letter : std::string();
  }
  if (key.charCode == ' ') return "<SP>";
  // Codes 1 to 26 are Ctrl with a letter: 6 gives 'A' + 5, shown as ^F.
  if (key.charCode >= 1 && key.charCode <= 26) {
    return std::string{'^', static_cast<char>('A' + key.charCode - 1)};
  }
  return std::string(1, static_cast<char>(key.charCode));
}

}  // namespace pyx
