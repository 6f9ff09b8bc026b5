/*
 * Moves the marker of the area menu by digit key or by typed search text. Both ways end in select,
 * which changes the index before marking, since MarkAreaItem shows the path of the current area.
 * The search text is shown last, because that path goes to the same bottom row.
 */
#include <algorithm>

#include "areas/AreaMenu.h"
#include "areas/AreaMenuLayout.h"
#include "areas/AreaMoves.h"
#include "screen/BottomLine.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::size_t kMaxTypeAhead = 20;

}  // namespace

void AreaMenu::select(std::size_t item) {
  UnmarkAreaItem(parts_.areas.selectedIndex);
  parts_.areas.selectedIndex = item;
  MarkAreaItem(item);
}

void AreaMenu::move(char key) {
  const auto target = moveTarget(key, parts_.areas.selectedIndex, parts_.areas.count(), columns());
  if (target) select(*target);
}

void AreaMenu::typeCharacter(char ch) {
  typeAhead_ = clip(typeAhead_ + ch, kMaxTypeAhead);
  FindAreaByPrefix();
  showTypeAhead();
}

void AreaMenu::eraseCharacter() {
  if (!typeAhead_.empty()) typeAhead_.pop_back();
  FindAreaByPrefix();
  showTypeAhead();
}

// A character that no area name continues with is taken back, so the text
// always begins some area's name or is empty.
void AreaMenu::FindAreaByPrefix() {
  if (typeAhead_.empty()) return;
  const auto& areas = parts_.areas.areas;
  const auto match = std::find_if(areas.begin(), areas.end(), [this](const AreaNode& area) {
    // Only the name is upper-cased here, so the typed text must already be.
    return UpperCase(displayName(area.path)).starts_with(typeAhead_);
  });
  if (match == areas.end()) {
    typeAhead_.pop_back();
    return;
  }
  // Items count from 1: the area at offset 0 is item 1.
  select(static_cast<std::size_t>(match - areas.begin()) + 1);
}

void AreaMenu::showTypeAhead() { ShowBottomLine(parts_.console, typeAhead_); }

}  // namespace pyx
