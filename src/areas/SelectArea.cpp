#include "areas/SelectArea.h"

#include <algorithm>
#include <array>
#include <optional>

#include "areas/AreaMenu.h"
#include "areas/AreaMoves.h"
#include "screen/BottomLine.h"
#include "screen/Keys.h"
#include "screen/ListView.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"

namespace pyx {

namespace {

template <std::uint8_t Code>
constexpr bool isKey(char code) {
  return static_cast<std::uint8_t>(code) == Code;
}
constexpr bool isTypeAheadCharacter(char code) {
  return code == ':' || (code >= 'A' && code <= 'Z');
}
constexpr bool anyKey(char /*code*/) { return true; }

void showTypeAhead(AreaMenu& menu, char /*code*/) { menu.showTypeAhead(); }

// One key of the menu: the codes it takes, what it does, and, for the keys
// that leave the menu, how.
struct MenuKey {
  bool (*matches)(char code);
  void (*act)(AreaMenu& menu, char code);
  std::optional<AreaChoice::Kind> leaves;
};

// Every key of the menu, checked in order: the first row that takes the key
// acts. A key that none of the others takes only shows the type-ahead text.
const std::array kMenuKeys = {
    MenuKey{isKey<key::kTab>, [](AreaMenu& menu, char) { menu.AddTemporaryArea(); }, {}},
    MenuKey{isKey<'?'>,
            [](AreaMenu& menu, char) {
              menu.ShowAreaMenuHelp();
              menu.DrawMenu();
            },
            {}},
    MenuKey{isMoveKey, [](AreaMenu& menu, char code) { menu.move(code); }, {}},
    MenuKey{isKey<key::kBackspace>, [](AreaMenu& menu, char) { menu.eraseCharacter(); }, {}},
    MenuKey{isTypeAheadCharacter, [](AreaMenu& menu, char code) { menu.typeCharacter(code); }, {}},
    MenuKey{isKey<key::kEnter>, showTypeAhead, AreaChoice::Kind::Area},
    MenuKey{isKey<key::kEsc>, showTypeAhead, AreaChoice::Kind::Quit},
    MenuKey{isKey<key::ctrl('Q')>, showTypeAhead, AreaChoice::Kind::QuitAtOnce},
    MenuKey{anyKey, showTypeAhead, {}},
};

// A key as the menu acts on it: upper-cased, the cursor keys as the digits
// they stand for, any other extended key as 0.
char readMenuKey(Console& console) {
  const Keystroke key = console.ReadKeystroke();
  if (isExtended(key)) return keypadDigit(key.scanCode).value_or('\0');
  return upperChar(static_cast<char>(key.charCode));
}

}  // namespace

void DrawAreaMenu(const AreaMenuParts& parts) { AreaMenu(parts).DrawMenu(); }

AreaChoice SelectArea(const AreaMenuParts& parts, std::string_view bottomMessage) {
  AreaMenu menu(parts);
  menu.DrawMenu();
  const RedrawOnResize shown(parts.console, RedrawOnResize::Covers::WholeScreen,
                             [&menu] { menu.DrawAtNewSize(); });
  if (!bottomMessage.empty()) {
    ShowBottomLine(parts.console, bottomMessage);
    ParkCursor(parts.console);
  }
  for (;;) {
    const char code = readMenuKey(parts.console);
    const MenuKey& row = *std::find_if(kMenuKeys.begin(), kMenuKeys.end(),
                                       [code](const MenuKey& key) { return key.matches(code); });
    row.act(menu, code);
    if (!row.leaves) continue;
    if (*row.leaves != AreaChoice::Kind::Area) return {*row.leaves, {}};
    return AreaChoice::area(clip(parts.areas.current().path, kMaxAreaPath));
  }
}

}  // namespace pyx
