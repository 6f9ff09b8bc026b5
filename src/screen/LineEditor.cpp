/*
 * Edits one line of text in memory and reports after each key, as an EditEffect, what the screen
 * must show; it draws nothing itself. A code enters through press(), which runs the handler bound
 * to it in one table or stores it as a character. The handlers share the text, the position
 * counted from 1 and the window offset, and keep offset < position <= length + 1. A handler that
 * moves the position must bring the offset along, or the cursor would leave the window.
 */
#include "screen/LineEditor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "screen/Keys.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Each value is a Ctrl letter's place in the alphabet, such as 23 for ^W and 17 for ^Q. They all
// lie below 32, so no binding takes a printable character.
constexpr std::uint8_t kHomeCode = 23;
constexpr std::uint8_t kLeftCode = 19;
constexpr std::uint8_t kWordLeftCode = 1;
constexpr std::uint8_t kRightCode = 4;
constexpr std::uint8_t kWordRightCode = 6;
constexpr std::uint8_t kEndCode = 18;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kDeleteCode = 7;
constexpr std::uint8_t kUpperCode = 21;
constexpr std::uint8_t kLowerCode = 12;
constexpr std::uint8_t kCapitalizeCode = 3;
constexpr std::uint8_t kToggleCode = 22;
constexpr std::uint8_t kQuoteCode = 17;
constexpr std::uint8_t kEnterCode = 13;

EditEffect redrawn() {
  EditEffect effect;
  effect.redraw = true;
  return effect;
}

EditEffect finished() {
  EditEffect effect;
  effect.done = true;
  return effect;
}

}  // namespace

// The editor's keys: each control key, the extended key that does the same
// (0 for none), and what it does.
const LineEditor::Binding LineEditor::kBindings[] = {
    {kHomeCode, scan::kHome, &LineEditor::home},
    {kLeftCode, scan::kLeft, &LineEditor::left},
    {kWordLeftCode, 0, &LineEditor::wordLeft},
    {kRightCode, scan::kRight, &LineEditor::right},
    {kWordRightCode, 0, &LineEditor::wordRight},
    {kEndCode, scan::kEnd, &LineEditor::end},
    {kBackspaceCode, 0, &LineEditor::backspace},
    {kDeleteCode, scan::kDel, &LineEditor::deleteChar},
    {kUpperCode, 0, &LineEditor::upperCase},
    {kLowerCode, 0, &LineEditor::lowerCase},
    {kCapitalizeCode, 0, &LineEditor::capitalize},
    {kToggleCode, scan::kIns, &LineEditor::toggleMode},
    {kQuoteCode, 0, &LineEditor::quote},
    {kEnterCode, 0, &LineEditor::enter},
};

std::uint8_t LineEditor::codeForScan(std::uint8_t scanCode) {
  // Bindings without an extended key hold 0, so a search for 0 would stop at the first of them and
  // return 1, the word-left code.
  if (scanCode == 0) return 0;
  for (const Binding& binding : kBindings) {
    if (binding.scanCode == scanCode) return binding.code;
  }
  return 0;
}

std::uint8_t translateScanCode(std::uint8_t scanCode) { return LineEditor::codeForScan(scanCode); }

bool isEditorKey(std::uint8_t code) {
  return (code >= 32 && code <= 126) || LineEditor::hasBinding(code);
}

bool LineEditor::hasBinding(std::uint8_t code) {
  return std::any_of(std::begin(kBindings), std::end(kBindings),
                     [code](const Binding& binding) { return binding.code == code; });
}

LineEditor::LineEditor(std::string_view initial, std::size_t maxLength, std::size_t windowWidth)
    : text_(clip(initial, kMaxText)),
      maxLength_(std::min(maxLength, kMaxText)),
      windowWidth_(std::max<std::size_t>(windowWidth, 1)) {}

std::string_view LineEditor::window() const {
  // substr throws when its start lies past the end, hence the cap. The view points into text_, so
  // the next edit can invalidate it.
  return std::string_view(text_).substr(std::min(offset_, text_.size()), windowWidth_);
}

void LineEditor::setWindowWidth(std::size_t width) {
  windowWidth_ = std::max<std::size_t>(width, 1);
  // Wider, the window shows as much before the cursor as End would; narrower,
  // it moves on until the cursor is in it again.
  offset_ = std::min(offset_, position_ > windowWidth_ ? position_ - windowWidth_ : 0);
  // At position 100 with offset 21, a new width of 40 gives offset 59, so the cursor stands at 41,
  // the column just after the window.
  if (position_ > offset_ + windowWidth_ + 1) offset_ = position_ - windowWidth_ - 1;
}

EditEffect LineEditor::press(std::uint8_t code) {
  // The byte after ^Q skips the table, so ^S is stored as a character instead of moving the
  // cursor. The flag covers one byte only.
  if (quoting_) {
    quoting_ = false;
    EditEffect effect = type(static_cast<char>(code));
    effect.modeName = modeName();
    // The bar had the cursor; a character that could not be stored must not
    // leave it there.
    if (!effect.redraw && !effect.echoOffset) effect.placeCursor = true;
    // The loop ends on the code 13 however it came, so a quoted Enter stores
    // a carriage return and ends the edit.
    effect.done = code == kEnterCode;
    return effect;
  }
  for (const Binding& binding : kBindings) {
    if (binding.code == code) return (this->*binding.handler)();
  }
  if (code >= 32 && code <= 126) return type(static_cast<char>(code));
  return {};
}

bool LineEditor::blankAt(std::size_t position) const {
  return position >= 1 && position <= text_.size() && text_[position - 1] == ' ';
}

bool LineEditor::keepCursorLeft() {
  const std::size_t before = offset_;
  while (position_ < offset_ + 1) --offset_;
  return offset_ != before;
}

// The window moves right while the cursor would stand beyond the column after
// it.
bool LineEditor::keepCursorRight() {
  // One step is enough because the callers advance the position by one. With width 79 and offset
  // 0, position 80 is still allowed and 81 moves the offset to 1.
  if (position_ <= offset_ + windowWidth_ + 1) return false;
  ++offset_;
  return true;
}

EditEffect LineEditor::home() {
  EditEffect effect;
  position_ = 1;
  if (offset_ > 0) {
    offset_ = 0;
    effect.redraw = true;
  }
  effect.placeCursor = true;
  return effect;
}

EditEffect LineEditor::left() {
  EditEffect effect;
  if (position_ > 1) {
    --position_;
    effect.redraw = keepCursorLeft();
  }
  effect.placeCursor = true;
  return effect;
}

EditEffect LineEditor::wordLeft() {
  // Gets off the start of the present word: in "ab cd" position 4 goes to 3, then over the blank
  // to 2, and the next scan ends at 1.
  if (position_ > 2) {
    --position_;
    while (position_ > 1 && blankAt(position_)) --position_;
  }
  while (position_ > 1 && !blankAt(position_)) --position_;
  if (blankAt(position_)) ++position_;
  keepCursorLeft();
  return redrawn();
}

EditEffect LineEditor::right() {
  EditEffect effect;
  if (position_ <= text_.size()) {
    ++position_;
    effect.redraw = keepCursorRight();
  }
  effect.placeCursor = true;
  return effect;
}

// From position 1 in "ab cd" the scans pass the word to 3 and the blank to 4. The scrolling is one
// column stricter than keepCursorRight(), so the cursor lands inside the window.
EditEffect LineEditor::wordRight() {
  while (position_ <= text_.size() && !blankAt(position_)) ++position_;
  while (position_ <= text_.size() && blankAt(position_)) ++position_;
  while (position_ > offset_ + windowWidth_) ++offset_;
  return redrawn();
}

EditEffect LineEditor::end() {
  EditEffect effect;
  const std::size_t before = offset_;
  position_ = text_.size() + 1;
  // With 100 characters and width 79 the position is 101 and the offset 22, which puts the cursor
  // on the window's last column.
  offset_ = position_ <= windowWidth_ ? 0 : position_ - windowWidth_;
  effect.redraw = offset_ != 0 || offset_ != before;
  effect.placeCursor = true;
  return effect;
}

EditEffect LineEditor::backspace() {
  if (position_ <= 1) return {};
  --position_;
  text_.erase(position_ - 1, 1);
  keepCursorLeft();
  return redrawn();
}

EditEffect LineEditor::deleteChar() {
  if (position_ > text_.size()) return {};
  text_.erase(position_ - 1, 1);
  return redrawn();
}

EditEffect LineEditor::upperCase() {
  // The position is not adjusted, so this and the two methods below rely on a result of unchanged
  // length.
  text_ = UpperCase(text_);
  return redrawn();
}

EditEffect LineEditor::lowerCase() {
  text_ = LowerCase(text_);
  return redrawn();
}

EditEffect LineEditor::capitalize() {
  text_ = CapitalizeFirst(text_);
  return redrawn();
}

EditEffect LineEditor::toggleMode() {
  mode_ = mode_ == EditMode::OverWrite ? EditMode::Insert : EditMode::OverWrite;
  EditEffect effect;
  effect.modeName = modeName();
  effect.placeCursor = true;
  return effect;
}

EditEffect LineEditor::quote() {
  quoting_ = true;
  EditEffect effect;
  effect.modeName = kQuotingName;
  return effect;
}

EditEffect LineEditor::enter() { return finished(); }

EditEffect LineEditor::type(char ch) {
  EditEffect effect;
  if (mode_ == EditMode::OverWrite) {
    // Replacing needs no length check, since only an append makes the text longer. A refused
    // character returns an empty effect and leaves the position alone.
    if (position_ <= text_.size()) {
      text_[position_ - 1] = ch;
    } else if (text_.size() < maxLength_) {
      text_ += ch;
    } else {
      return effect;
    }
    // Taken before the position advances, so it names the cell of the typed character.
    effect.echoOffset = cursorOffset();
    effect.echo = ch;
  } else {
    if (text_.size() >= maxLength_) return effect;
    text_.insert(position_ - 1, 1, ch);
    effect.redraw = true;
  }
  ++position_;
  if (keepCursorRight()) effect.redraw = true;
  effect.placeCursor = true;
  return effect;
}

}  // namespace pyx
