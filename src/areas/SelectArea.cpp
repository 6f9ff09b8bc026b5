/*
 * Runs the area menu as a loop: a key is read, offered to a table of handlers and then checked for
 * the keys that end the menu. The first matching handler acts on the AreaMenu made for this call,
 * while the selection lives in the context's area table and so outlasts it.
 */
#include "areas/SelectArea.h"

#include <array>

#include "areas/AreaMenu.h"
#include "areas/AreaMoves.h"
#include "screen/BottomLine.h"
#include "screen/Keys.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Digits stay out because readMenuKey delivers the cursor keys as digits. Lower case needs no
// test, since that function has upper-cased the key.
bool isTypeAheadCharacter(char code) { return code == ':' || (code >= 'A' && code <= 'Z'); }

struct MenuKey {
  bool (*matches)(char code);
  void (*act)(AreaMenu& menu, Context& ctx, char code);
};

// Checked in order; a key that matches none only shows the type-ahead text.
constexpr std::array<MenuKey, 5> kMenuKeys{{
    {[](char code) { return code == static_cast<char>(key::kTab); },
     [](AreaMenu& menu, Context&, char) { menu.AddTemporaryArea(); }},
    {[](char code) { return code == '?'; },
     [](AreaMenu& menu, Context& ctx, char) {
       menu.ShowAreaMenuHelp();
       menu.DrawAllAreaItems();
       menu.MarkAreaItem(ctx.areas.selectedIndex);
     }},
    {isMoveKey, [](AreaMenu& menu, Context&, char code) { menu.move(code); }},
    {[](char code) { return code == static_cast<char>(key::kBackspace); },
     [](AreaMenu& menu, Context&, char) { menu.eraseCharacter(); }},
    {isTypeAheadCharacter, [](AreaMenu& menu, Context&, char code) { menu.typeCharacter(code); }},
}};

// A key as the menu acts on it: upper-cased, the cursor keys as the digits
// they stand for, any other extended key as 0.
char readMenuKey(Console& console) {
  const Keystroke key = console.ReadKeystroke();
  // An extended key carries no character to use; one without a keypad digit becomes 0, which is no
  // type-ahead character.
  if (isExtended(key)) return keypadDigit(key.scanCode).value_or('\0');
  return UpperChar(static_cast<char>(key.charCode));
}

}  // namespace

std::string SelectArea(Context& ctx, std::string_view bottomMessage) {
  AreaMenu menu(ctx);
  menu.DrawAllAreaItems();
  menu.MarkAreaItem(ctx.areas.selectedIndex);
  if (!bottomMessage.empty()) {
    ShowBottomLine(ctx.console, bottomMessage);
    ParkCursor(ctx.console);
  }
  for (;;) {
    const char code = readMenuKey(ctx.console);
    bool handled = false;
    for (const MenuKey& entry : kMenuKeys) {
      if (entry.matches(code)) {
        entry.act(menu, ctx, code);
        handled = true;
        break;
      }
    }
    if (!handled) menu.showTypeAhead();
    // Reached after a handled key too, so the table cannot end the menu, only this switch can. The
    // unsigned cast keeps codes above 0x7F from turning negative where char is signed.
    switch (static_cast<std::uint8_t>(code)) {
      case key::kEnter:
        return ctx.areas.current().path;
      case key::kEsc:
        return std::string(kMenuQuit);
      case key::ctrl('Q'):
        return std::string(kMenuQuitQuick);
      default:
        break;
    }
  }
}

}  // namespace pyx
