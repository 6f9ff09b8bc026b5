/*
 * Decides row by row which entry a text line belongs to, and makes random lists to try this on. A
 * leading `*`, the tag, is put aside before a row is judged, so tagging never moves a row to
 * another block. The owners are found in one pass from the top, each resting on the answer for the
 * row above.
 */
#include "support/BlockModel.h"

#include <utility>

namespace pyx::testing {

namespace {

std::string untagged(const std::string& row) { return row.starts_with("*") ? row.substr(1) : row; }

// Judges the row's form alone; blockOwners looks at what stands above it. "T|   + more" has the
// form, while "T|", "T|  " and "T|-----" do not.
bool continuesForm(const std::string& row) {
  const std::string bare = untagged(row);
  if (!bare.starts_with("T|")) return false;
  const std::string text = bare.substr(2);
  if (text.empty() || (text[0] != ' ' && text[0] != '\t')) return false;
  for (const char c : text) {
    if (c != ' ' && c != '\t') return true;
  }
  return false;
}

// The vector must not be empty, as the remainder by 0 is undefined. The result refers into it.
template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& from) {
  return from[random() % from.size()];
}

}  // namespace

bool isFileRow(const std::string& row) { return !untagged(row).starts_with("T|"); }

std::vector<std::size_t> blockOwners(const Rows& rows) {
  std::vector<std::size_t> owners(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    owners[i] = i;
    if (i == 0 || !continuesForm(rows[i])) continue;
    const bool afterFile = isFileRow(rows[i - 1]);
    // A row that another row owns is itself a continuation. Its owner is the file row, so copying
    // the owner carries the file down: a file, two continuations, an empty line and an indented
    // line get 0, 0, 0, 3, 4.
    const bool afterContinuation = owners[i - 1] != i - 1;
    if (afterFile || afterContinuation) owners[i] = owners[i - 1];
  }
  return owners;
}

Rows randomBlockList(std::mt19937& random, int units) {
  static const std::vector<std::string> kNames = {"A.ZIP", "a.zip",   "AB",  "B.ZIP",
                                                  "1.ZIP", "ZED.EXE", "A.ZI"};
  static const std::vector<std::string> kDates = {"1985-01-01", "1995-06-01", "1995-06-02",
                                                  "2050-03-01"};
  static const std::vector<std::string> kContinued = {"                    | more of it",
                                                      "                                  more",
                                                      "\t\t  more after TABs", "   + more"};
  static const std::vector<std::string> kText = {"", " ", "===== Games =====", "-----", "\t"};
  Rows rows;
  int serial = 0;
  const auto tag = [&] { return random() % 4 == 0 ? std::string("*") : std::string(); };
  for (int unit = 0; unit < units; ++unit) {
    // Numbers the units, so files with the same name and date still differ.
    const std::string n = std::to_string(serial++);
    if (random() % 3 == 0) {
      rows.push_back(tag() + "T|" + pick(random, kText));
      // An indented line after a header or a blank line continues nothing.
      if (random() % 3 == 0) rows.push_back(tag() + "T|   an indented note " + n);
      continue;
    }
    std::string row = tag();
    const std::string& name = pick(random, kNames);
    switch (random() % 3) {
      case 0:
        row.append("P|").append(name).append("|").append(n).append("|file ").append(n);
        row.append("|").append(pick(random, kDates));
        break;
      case 1:
        row.append("O|").append(name).append("|").append(n).append("|");
        row.append(pick(random, kDates));
        break;
      default:
        row.append("F|").append(name).append("|offline ").append(n);
    }
    rows.push_back(std::move(row));
    const auto lines = static_cast<int>(random() % 4);
    for (int line = 0; line < lines; ++line) {
      // Unit 5's lines end in 5.0, 5.1 and so on, which shows where a line came from after a move.
      rows.push_back(tag() + "T|" + pick(random, kContinued) + " " + n + "." +
                     std::to_string(line));
    }
  }
  return rows;
}

}  // namespace pyx::testing
