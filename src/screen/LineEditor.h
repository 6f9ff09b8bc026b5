#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pyx {

enum class EditMode { OverWrite, Insert };

// The names the bar shows for the editor's state, nine characters each.
inline constexpr std::string_view kOverWriteName = "OverWrite";
inline constexpr std::string_view kInsertName = "Insert   ";
inline constexpr std::string_view kQuotingName = "Quoting  ";

// The editor's codes for the extended keys it knows (Home, Left, Right, End,
// Ins, Del become the control keys that do the same); 0 for any other scan
// code.
std::uint8_t translateScanCode(std::uint8_t scanCode);

// Whether the editor acts on a code: its control keys, Enter and 32-126.
bool isEditorKey(std::uint8_t code);

// What the screen must show after one key, in this order: the mode name on
// the bar, the typed character alone, the whole window, the cursor.
struct EditEffect {
  std::optional<std::string_view> modeName;
  // Where a character typed in OverWrite mode goes: its offset P - O in the
  // window. The field draws it there unless that is the column after the
  // window, which the window moves over at once.
  std::optional<std::size_t> echoOffset;
  char echo = ' ';
  bool redraw = false;
  bool placeCursor = false;
  bool done = false;
};

// One edit of one line: the text S, the editing position P (1 to
// length + 1), the window offset O and the mode, with the key handling of the
// editor and nothing of the console. The window shows S from O + 1 on, as many
// characters as the row has columns less one (79 on 80 columns); the cursor
// stands at offset P - O in it (1 is the first column of the field), at most
// one past the window's last character.
class LineEditor {
 public:
  static constexpr std::size_t kWindow = 79;  // on an 80-column row

  LineEditor(std::string_view initial, std::size_t maxLength, std::size_t windowWidth = kWindow);

  // Handles one code: after ^Q any byte at all, otherwise a code that
  // IsEditorKey accepts (others do nothing).
  EditEffect press(std::uint8_t code);

  // Whether a control code is one of the editor's keys.
  static bool hasBinding(std::uint8_t code);
  // The control key that does what this extended key does; 0 for none.
  static std::uint8_t codeForScan(std::uint8_t scanCode);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  std::size_t offset() const { return offset_; }
  EditMode mode() const { return mode_; }
  bool quoting() const { return quoting_; }
  std::string_view modeName() const {
    return mode_ == EditMode::Insert ? kInsertName : kOverWriteName;
  }
  std::size_t cursorOffset() const { return position_ - offset_; }
  std::size_t windowWidth() const { return windowWidth_; }
  // The characters the window shows.
  std::string_view window() const;
  // The row has changed its width: the window takes the new one. A wider
  // window moves back to show as much before the cursor as End would; a
  // narrower one moves on as far as the cursor needs to stay in it.
  void setWindowWidth(std::size_t width);

 private:
  using Handler = EditEffect (LineEditor::*)();
  struct Binding {
    std::uint8_t code;
    std::uint8_t scanCode;  // the extended key that does the same; 0 for none
    Handler handler;
  };
  static const Binding kBindings[];

  EditEffect home();
  EditEffect left();
  EditEffect wordLeft();
  EditEffect right();
  EditEffect wordRight();
  EditEffect end();
  EditEffect backspace();
  EditEffect deleteChar();
  EditEffect upperCase();
  EditEffect lowerCase();
  EditEffect capitalize();
  EditEffect toggleMode();
  EditEffect quote();
  EditEffect enter();
  EditEffect type(char ch);

  bool blankAt(std::size_t position) const;
  // The scrolling rules; each says whether the window moved.
  bool keepCursorLeft();
  bool keepCursorRight();

  std::string text_;
  std::size_t maxLength_;
  std::size_t windowWidth_;
  std::size_t position_ = 1;
  std::size_t offset_ = 0;
  EditMode mode_ = EditMode::OverWrite;
  bool quoting_ = false;
};

}  // namespace pyx
