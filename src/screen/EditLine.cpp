#include "screen/EditLine.h"

#include "screen/LineEditor.h"
#include "screen/Palette.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// The window is as wide as the bottom row less its last column, which the
// cursor may stand in but nothing is written to.
std::size_t windowWidthOf(const Console& console) {
  return static_cast<std::size_t>(console.layout().columns - 1);
}

std::uint8_t readEditorKey(Console& console) {
  for (;;) {
    const Keystroke key = console.ReadKeystroke();
    const std::uint8_t code = isExtended(key) ? translateScanCode(key.scanCode) : key.charCode;
    if (isEditorKey(code)) return code;
  }
}

// A quoted control character would move the cursor if written as it is; it
// shows as a blank and keeps its one column.
char shownChar(char ch) {
  switch (static_cast<std::uint8_t>(ch)) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
      return ' ';
    default:
      return ch;
  }
}

// The characters of `text` that fit the bottom row from column c + 1, as
// shown.
std::string shownText(const Console& console, std::string_view text, int c) {
  const Layout& layout = console.layout();
  const int last = layout.lastColumnOf(layout.bottomRow());
  const std::size_t room = c < last ? static_cast<std::size_t>(last - c) : 0;
  std::string shown(text.substr(0, room));
  for (char& ch : shown) ch = shownChar(ch);
  return shown;
}

// The field on the bottom row, wherever the bottom row is.
class Field {
 public:
  Field(Console& console, int c, std::uint8_t textColour)
      : console_(console), c_(c), textColour_(textColour) {}

  void apply(const EditEffect& effect, const LineEditor& editor) {
    if (effect.modeName) showMode(*effect.modeName);
    if (effect.echoOffset) {
      const Layout& layout = console_.layout();
      const int column = c_ + static_cast<int>(*effect.echoOffset);
      console_.GotoXY(layout.bottomRow(), column);
      // The last column is the one after a field that starts in column 1;
      // the window scrolls over it at once, and on the bottom row writing it
      // would scroll the screen.
      if (column <= layout.lastColumnOf(layout.bottomRow())) {
        console_.PutChar(shownChar(effect.echo));
      }
    }
    if (effect.redraw) {
      redraw(editor);
    } else if (effect.placeCursor) {
      placeCursor(editor);
    }
  }

  void placeCursor(const LineEditor& editor) {
    console_.GotoXY(console_.layout().bottomRow(), c_ + static_cast<int>(editor.cursorOffset()));
  }

  void redraw(const LineEditor& editor) {
    console_.GotoXY(console_.layout().bottomRow(), c_ + 1);
    console_.ClrEol();
    const std::string shown = shownText(console_, editor.window(), c_);
    if (!shown.empty()) console_.PutText(shown);
    placeCursor(editor);
  }

 private:
  void showMode(std::string_view name) {
    console_.GotoXY(console_.layout().barRow(), 1);
    console_.TextColor(colour::kBlack);
    console_.TextBackground(colour::kCyan);
    console_.PutText(name);
    console_.TextColor(colour::kWhite);
    console_.TextBackground(colour::kBlack);
    if (textColour_ != colour::kWhite) console_.TextColor(textColour_);
  }

  Console& console_;
  int c_;
  std::uint8_t textColour_;
};

}  // namespace

void ShowEditText(Console& console, std::string_view text, int c) {
  const std::string shown = shownText(console, text, c);
  if (shown.empty()) return;
  console.GotoXY(console.layout().bottomRow(), c + 1);
  console.PutText(shown);
}

std::uint8_t editorTextColour(const FileList& list) {
  if (list.empty() || list.cursor == list.entries.end()) return colour::kWhite;
  return list.cursor->status == EntryStatus::Text ? colour::kWhite : colour::kCyan;
}

std::string EditLine(Console& console, std::string_view initial, std::size_t maxLength, int c,
                     std::uint8_t textColour) {
  LineEditor editor(initial, maxLength, windowWidthOf(console));
  Field field(console, c, textColour);
  const RedrawOnResize fieldShown(console, RedrawOnResize::Covers::Part, [&] {
    editor.setWindowWidth(windowWidthOf(console));
    field.redraw(editor);
  });
  field.placeCursor(editor);
  // The key after ^Q is taken as it comes, whatever it is: an extended key as
  // its 0, and then its scan code as the character of that code.
  bool scanCodeNext = false;
  for (;;) {
    std::uint8_t code = 0;
    if (editor.quoting()) {
      code = console.ReadKey();
      scanCodeNext = code == 0;
    } else if (scanCodeNext) {
      code = console.ReadKey();
      scanCodeNext = false;
      if (!isEditorKey(code)) continue;
    } else {
      code = readEditorKey(console);
    }
    const EditEffect effect = editor.press(code);
    field.apply(effect, editor);
    if (effect.done) return editor.text();
  }
}

}  // namespace pyx
