// Draws through the real console (the local screen through curses, or ANSI
// sequences on the standard output with -ansi).
//
// Without -list: a test screen of CP437 box characters, the colours, blink and
// a bell, and the codes of the keys typed. q quits with status 0, b rings the
// bell again, x ends with status 250 the way the area menu does at start-up.
//
// With -list: the list view over a small area built in memory, with its
// navigation keys (cursor keys and 7 8 9 1 2 3), the space bar to tag, E to
// edit the cursor entry's text, ? for the help screen, and q to quit.
//
// The terminal tests run it in a pseudo-terminal; a developer can run it to
// look at a terminal.

#include <cstdio>
#include <string>
#include <string_view>

#include "model/FileList.h"
#include "platform/DosDate.h"
#include "platform/ProcessExit.h"
#include "screen/ConsoleSession.h"
#include "screen/EditLine.h"
#include "screen/HelpScreen.h"
#include "screen/ListView.h"

namespace {

using pyx::Console;

void drawBox(Console& console) {
  console.TextColor(7);
  console.GotoXY(2, 1);
  console.PutChar('\xc9');
  console.PutText(std::string(10, '\xcd'));
  console.PutChar('\xbb');
  console.GotoXY(3, 1);
  console.PutChar('\xba');
  console.TextColor(14);
  console.PutText("   box    ");
  console.TextColor(7);
  console.PutChar('\xba');
  console.GotoXY(4, 1);
  console.PutChar('\xc8');
  console.PutText(std::string(10, '\xcd'));
  console.PutChar('\xbc');
}

void drawColours(Console& console) {
  console.GotoXY(6, 1);
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    console.TextColor(colour);
    console.PutChar(static_cast<char>("0123456789ABCDEF"[colour]));
  }
  console.GotoXY(7, 1);
  for (std::uint8_t background = 0; background < 8; ++background) {
    console.TextColor(15);
    console.TextBackground(background);
    console.PutChar(static_cast<char>('0' + background));
  }
  console.TextColor(15);
  console.TextBackground(0);
  // The list view's marks: the blinking cursor mark on a tagged entry, the tag.
  console.GotoXY(8, 1);
  console.TextColor(143);
  console.PutChar('\xaf');
  console.TextColor(15);
  console.PutChar('\xf9');
  console.TextColor(132);
  console.PutText("blink");
  console.TextColor(15);
}

void drawScreen(Console& console) {
  console.TextColor(15);
  console.TextBackground(0);
  console.ClrScr();
  console.GotoXY(1, 1);
  console.PutText("PYX screen check");
  drawBox(console);
  drawColours(console);
  console.GotoXY(24, 1);
  console.TextColor(0);
  console.TextBackground(3);
  console.PutText("q=quit b=bell x=exit 250");
  console.ClrEol();
  console.TextColor(15);
  console.TextBackground(0);
  console.GotoXY(25, 1);
  console.PutText("keys:");
  console.PutChar('\a');
  console.GotoXY(24, 80);
}

int run(Console& console) {
  drawScreen(console);
  std::string shown;
  while (true) {
    const std::uint8_t key = console.ReadKey();
    if (key == 'q') return 0;
    if (key == 'x') throw pyx::ProcessExit{250};
    if (key == 'b') console.PutChar('\a');
    shown += ' ' + std::to_string(key);
    if (shown.size() > 70) shown.erase(0, shown.size() - 70);
    console.TextColor(15);
    console.TextBackground(0);
    console.GotoXY(25, 6);
    console.ClrEol();
    console.PutText(shown);
    console.GotoXY(24, 80);
  }
}

pyx::FileEntry fileEntry(pyx::EntryStatus status, std::string name, std::int64_t size,
                         pyx::DateTime date, std::string description) {
  pyx::FileEntry entry;
  entry.status = status;
  entry.name = std::move(name);
  if (status == pyx::EntryStatus::Present || status == pyx::EntryStatus::Orphan) {
    entry.size = size;
    entry.stamp = pyx::packStamp(date);
  }
  entry.description = std::move(description);
  return entry;
}

// A header line, a tagged file, an orphan, an offline file and enough files
// for the window to scroll.
void buildDemoList(pyx::FileList& list) {
  using pyx::EntryStatus;
  list.areaPath = "C:\\BBS\\FILES\\UTILS\\";
  pyx::FileEntry header;
  header.description = "=== Archivers and utilities ===";
  list.append(header);
  list.append(fileEntry(EntryStatus::Present, "PKZ204G.EXE", 202574, {1993, 3, 5, 12, 0, 0},
                        "PKZIP 2.04g compression utility"));
  auto tagged = fileEntry(EntryStatus::Present, "ARJ241A.EXE", 219063, {1993, 7, 12, 9, 30, 0},
                          "ARJ 2.41a archiver");
  tagged.tagged = true;
  list.append(tagged);
  list.append(fileEntry(EntryStatus::Orphan, "NEWFILE.ZIP", 1234, {2005, 3, 5, 0, 0, 0}, ""));
  list.append(fileEntry(EntryStatus::Offline, "GONE.ZIP", 0, {}, "A file that is not on disk"));
  for (int i = 1; i <= 30; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    list.append(fileEntry(EntryStatus::Present, "FILE" + number + ".ZIP", std::int64_t{1000} * i,
                          {1994, 1 + i % 12, 1 + i % 28, 0, 0, 0}, "Demo file number " + number));
  }
  for (const auto& entry : list.entries) list.count(entry);
  list.cursor = list.head();
  list.top = list.head();
  list.cursorRow = 1;
}

// What the command loop does for E: the text on row 25, the editor's key
// summary on the bar, the edit, then the entry and the bar drawn again.
void editCursorEntry(Console& console, pyx::FileList& list) {
  console.GotoXY(25, 1);
  console.TextColor(15);
  console.TextBackground(0);
  console.ClrEol();
  console.TextColor(pyx::editorTextColour(list));
  console.PutText(list.cursor->description.substr(0, 79));
  console.GotoXY(24, 1);
  console.TextColor(0);
  console.TextBackground(3);
  console.PutText("OverWrite  ^w/^a/^s Left  ^d/^f/^r Right  ^h/^g Del ^v Toggle Insert" +
                  std::string(12, ' '));
  console.TextColor(15);
  console.TextBackground(0);
  console.TextColor(pyx::editorTextColour(list));
  pyx::EditEntryText(console, list);
  list.modified = true;
  pyx::DrawEntry(console, *list.cursor, list.cursorRow);
  pyx::ShowCursorMark(console, list);
  pyx::DrawTitleBar(console);
  console.GotoXY(25, 1);
  console.TextColor(15);
  console.ClrEol();
  pyx::ParkCursor(console);
}

void toggleTag(Console& console, pyx::FileList& list) {
  list.cursor->tagged = !list.cursor->tagged;
  if (list.hasNext(list.cursor)) {
    pyx::LineDown(console, list);
  } else {
    pyx::ShowCursorMark(console, list);
  }
}

int runList(Console& console) {
  pyx::FileList list;
  buildDemoList(list);
  pyx::RedrawScreen(console, list);
  using Command = void (*)(Console&, pyx::FileList&);
  struct Binding {
    std::uint8_t digit;
    std::uint8_t scanCode;
    Command command;
  };
  static constexpr Binding kNavigation[] = {
      {'7', pyx::scan::Home, pyx::TopOfList}, {'8', pyx::scan::Up, pyx::LineUp},
      {'9', pyx::scan::PgUp, pyx::PageUp},    {'1', pyx::scan::End, pyx::BottomOfList},
      {'2', pyx::scan::Down, pyx::LineDown},  {'3', pyx::scan::PgDn, pyx::PageDown},
  };
  while (true) {
    std::uint8_t key = console.ReadKey();
    bool extended = false;
    if (key == 0) {
      key = console.ReadKey();
      extended = true;
    }
    if (!extended && (key == 'q' || key == 'Q' || key == pyx::key::ctrl('q'))) return 0;
    for (const auto& binding : kNavigation) {
      if (key == (extended ? binding.scanCode : binding.digit)) binding.command(console, list);
    }
    if (extended) continue;
    if (key == ' ') toggleTag(console, list);
    if (key == 'e' || key == 'E') editCursorEntry(console, list);
    if (key == '?') pyx::ShowHelp(console, list);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool ansi = false;
  bool listDemo = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-ansi") ansi = true;
    if (arg == "-list") listDemo = true;
  }
  auto keyboard = pyx::TerminalDevice::chooseKeyboard();
  try {
    pyx::ConsoleSession session(ansi ? pyx::ConsoleMode::AnsiStdout : pyx::ConsoleMode::Local,
                                std::move(keyboard));
    try {
      return listDemo ? runList(session.console()) : run(session.console());
    } catch (const pyx::InputEnded&) {
      session.restore();
      return 1;
    } catch (const pyx::ProcessExit& exit) {
      session.restore();
      return exit.status;
    }
  } catch (const pyx::TerminalError& error) {
    std::fprintf(stderr, "pyx-screen-check: %s\n", error.what());
    return 1;
  }
}
