/*
 * Makes the help screen from a layout that holds just titles, colours, keys and columns; helpLine
 * looks up the words beside a key in the key table, so they are kept in one place. ShowHelp passes
 * the finished sections to the help screen, then draws the list view again. A key placed in the
 * layout needs a row with a help text in the key table, or nothing follows its colon.
 */
#include "commands/HelpCommand.h"

#include "commands/KeyTable.h"
#include "model/Context.h"
#include "screen/ListView.h"
#include "screen/Palette.h"

namespace pyx {

namespace {

// A key named on a help line, from this column of the line (1 to 76).
struct HelpItem {
  std::size_t column;
  Keystroke key;
};

struct SectionLayout {
  std::vector<HelpTitle> titles;
  std::uint8_t colour;
  std::vector<std::vector<HelpItem>> lines;
};

constexpr Keystroke ch(char code) { return charKey(static_cast<std::uint8_t>(code)); }
constexpr Keystroke ctrl(char letter) { return charKey(key::ctrl(letter)); }
// The result of altScanCode is used unchecked, so pass only letters it has a code for.
Keystroke alt(char letter) { return extendedKey(*altScanCode(letter)); }

std::vector<SectionLayout> helpLayout() {
  return {
      {{{1, "[Navagate through list]"}},
       colour::kLightBlue,
       {{{11, ch('7')}, {31, ch('8')}, {54, ch('9')}},
        {{11, ch('1')}, {31, ch('2')}, {54, ch('3')}}}},
      {{{1, "[Add, Edit and Rename]"}},
       colour::kLightGreen,
       {{{2, ch('A')}, {28, ch('E')}, {56, ch('I')}},
        {{2, ch('R')}, {28, ch('D')}, {55, ctrl('A')}}}},
      {{{1, "[Copy or Move between areas]"}},
       colour::kLightCyan,
       {{{2, ch('C')}, {28, ch('M')}}, {{2, ch('$')}, {28, ch('#')}, {51, ch(' ')}}}},
      {{{1, "[Move or Remove entries in list]"}},
       colour::kLightRed,
       {{{2, ch('<')}, {22, ch('>')}, {39, ch('K')}, {59, ch('U')}},
        {{2, ch('[')}, {22, ch(']')}, {39, ch('{')}, {59, ch('}')}},
        {{2, ch(';')}, {39, ch(':')}}}},
      {{{1, "[Sort list]"}},
       colour::kLightMagenta,
       {{{2, ch('F')}, {19, ch('L')}, {35, ch('S')}, {54, ch('T')}}}},
      {{{1, "[Search for string]"}},
       colour::kYellow,
       {{{2, ctrl('F')}, {26, ctrl('D')}, {54, ctrl('B')}}}},
      {{{1, "[View]"}, {1, "[Local screen only]"}},
       colour::kLightBlue,
       {{{2, alt('V')}, {22, alt('F')}, {49, alt('L')}}}},
      {{{1, "[Misc]"}, {44, "[Local screen]"}},
       colour::kLightGreen,
       {{{2, ch('N')}, {17, ch('W')}, {34, ch('!')}, {55, alt('S')}}}},
  };
}

std::string helpLine(const std::vector<HelpItem>& items) {
  std::string line(kHelpLineWidth, ' ');
  for (const HelpItem& item : items) {
    const ListKey* row = findListKey(item.key);
    const std::string text = keyLabel(item.key) + " : " + std::string(row ? row->help : "");
    // Columns count from 1: "7 : TopOfList" at column 11 fills indexes 10 to 22. A later item
    // overwrites the end of an earlier one that reaches its column, so a longer help text needs
    // room up to the next item.
    line.replace(item.column - 1, text.size(), text);
  }
  // replace lengthens the line when a text runs past its end; this cuts it back to the full width.
  return line.substr(0, kHelpLineWidth);
}

}  // namespace

std::vector<HelpSection> listHelpSections() {
  std::vector<HelpSection> sections;
  for (const SectionLayout& layout : helpLayout()) {
    HelpSection& section = sections.emplace_back();
    section.titles = layout.titles;
    section.colour = layout.colour;
    for (const auto& items : layout.lines) section.lines.push_back(helpLine(items));
  }
  return sections;
}

void ShowHelp(Context& ctx) {
  ShowHelpScreen(ctx.console, listHelpSections());
  RedrawScreen(ctx.console, ctx.list);
}

}  // namespace pyx
