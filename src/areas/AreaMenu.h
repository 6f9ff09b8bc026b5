#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "areas/AreaMenuParts.h"

namespace pyx {

// One opening of the area menu: the state that lives for one call of
// SelectArea (the typed search text and the scrolled window) and the menu's
// drawing and commands. The selection itself lives in the AreaTable.
class AreaMenu {
 public:
  explicit AreaMenu(const AreaMenuParts& parts);

  // Draws the items of the window and marks the selected one.
  void DrawMenu();
  // Draws the items of the window, from its first row.
  void DrawAllAreaItems();
  // Item `item` as the marked one: the current area's full path on the bottom row and
  // ">" in the item's marker cell. The window scrolls first when the item is
  // off screen.
  void MarkAreaItem(std::size_t item);
  void UnmarkAreaItem(std::size_t item);
  // The menu on a screen that has just changed its size: the title bar across
  // the new bar, the window of the new height scrolled as far as the marked
  // item needs, and its marker. The bottom row keeps what it showed.
  void DrawAtNewSize();

  // Moves the marker by a digit key; nothing when the move does not apply.
  void move(char key);
  // Type-ahead: ':' and 'A'-'Z' extend the search text, Backspace shortens it.
  void typeCharacter(char ch);
  void eraseCharacter();
  void showTypeAhead();

  void AddTemporaryArea();
  void ShowAreaMenuHelp();

 private:
  // Moves the marker from the selected item to `item`, which becomes current.
  void select(std::size_t item);
  void DrawAreaItem(std::size_t item);
  // The marker cell of a visible item, then the cursor parked.
  void PutMarker(std::size_t item, char marker);
  void FindAreaByPrefix();
  // Scrolls the window so that the item is on screen; true when it moved.
  bool bringIntoView(std::size_t item);
  bool visible(std::size_t item) const;
  int screenRow(std::size_t item) const;
  std::size_t columns() const;
  std::size_t windowRows() const;

  AreaMenuParts parts_;
  std::string typeAhead_;
  std::size_t firstRow_ = 1;  // the menu row shown on screen row 1
};

}  // namespace pyx
