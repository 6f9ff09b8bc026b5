// The list commands (A, ^A, E, I, F, L, S, T, the searches, both stacks and
// W) where lists are awkward: one entry, the ends, scrolled and unscrolled
// windows, every status, CP437 high-bit characters and TABs, marks on entries
// that left, texts of 12 characters and of none, keys in bursts. After each
// command the counters, the links and the view must agree with the list, and
// every entry must still be in the list or on a stack.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/CommandFixture.h"
#include "text/Strings.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

class ListCommandsBadInputTest : public testing::CommandFixture {
 protected:
  std::size_t held() const {
    return ctx.list.entryCount() + ctx.list.pushStack.entryCount() +
           ctx.list.killStack.entryCount();
  }

  // consistency(), and the fields within their limits wherever the entries are.
  std::string problems() const {
    std::string found = consistency();
    const auto check = [&](const Entries& entries) {
      for (const FileEntry& entry : entries) {
        if (entry.description().size() > kMaxDescription) found += "description over 144; ";
        if (entry.status == EntryStatus::Text && !entry.name().empty()) found += "named text; ";
      }
    };
    check(ctx.list.entries);
    for (const Entries& item : ctx.list.pushStack.items()) check(item);
    for (const Entries& item : ctx.list.killStack.items()) check(item);
    return found;
  }

  // E on an orphan does nothing, and the text meant for it would reach the
  // loop as keys (^Q among them): on an orphan, E goes alone.
  std::string orphanSafe(const std::string& command) const {
    const bool onOrphan = ctx.list.cursor->status == EntryStatus::Orphan;
    return command.front() == 'e' && onOrphan ? "e" : command;
  }

  fixture::TempDir area;
};

// Texts with what a FILES.BBS uploaded by anyone may hold.
const std::vector<std::string> kAwkwardTexts = {"",
                                                " ",
                                                "\t",
                                                "caf\x82 \xB0\xB1\xB2 \xDB",
                                                "TAB\there\t",
                                                "  two  words  ",
                                                "\x82T\xC9.ZIP",
                                                std::string(144, 'x'),
                                                "a zip file",
                                                "ZIP"};

Rows awkwardList(std::mt19937& random, int n) {
  Rows rows;
  for (int i = 0; i < n; ++i) {
    const std::string& text = kAwkwardTexts[random() % kAwkwardTexts.size()];
    std::string name = clip(kAwkwardTexts[random() % kAwkwardTexts.size()], kMaxName);
    if (random() % 7 == 0) name = "FILES.BBS";
    if (name.empty()) name = "F" + std::to_string(i) + ".ZIP";
    std::string row = random() % 5 == 0 ? "*" : "";
    switch (random() % 4) {
      case 0:
        row += "T|";
        row += text;
        break;
      case 1:
        row += "P|";
        row += name;
        row += "|" + std::to_string(i * 100) + "|";
        row += text;
        break;
      case 2:
        row += "O|";
        row += name;
        row += "|" + std::to_string(i + 7);
        break;
      default:
        row += "F|";
        row += name;
        row += "|";
        row += text;
    }
    rows.push_back(row);
  }
  return rows;
}

// The commands, each as the keys that make one: typed text goes with E and
// the searches (12 characters and more, none, quoted TABs and high-bit
// characters, the editor's moves).
const std::vector<std::string> kCommands = {
    "a",
    "<c-a>",
    "e<enter>",
    "e<end>" + std::string(150, 'y') + "<enter>",
    "e<home><c-q><9><c-q><130><ins>ab<del><bs><enter>",
    "i",
    "F",
    "L",
    "s",
    "t",
    "<c-f><enter>",
    "<c-f>abcdefghijklmnop<enter>",
    "<c-d><del><del><del><del><del><del><del><del><del><del><del><del><enter>",
    "<c-b>zip<enter>",
    "<c-b><c-q><9><enter>",
    ",",
    "<lt>",
    ".",
    ">",
    "K",
    "U",
    ";",
    ":",
    "[",
    "]",
    "{",
    "}",
    "wy",
    ",,.>KKUU",
};

TEST_F(ListCommandsBadInputTest, EveryCommandWhereverTheCursorIs) {
  struct Place {
    const char* name;
    int entries;
    const char* moves;
  };
  const std::vector<Place> places = {{"one entry", 1, ""},
                                     {"first of a window that fits", 5, ""},
                                     {"last of a window that fits", 5, "1"},
                                     {"first of a long list", 40, ""},
                                     {"top row of a scrolled window", 40, "3"},
                                     {"last of a scrolled window", 40, "1"},
                                     {"middle of a scrolled window", 40, "33888"}};
  std::mt19937 random(3);
  for (const Place& place : places) {
    for (int variant = 0; variant < 4; ++variant) {
      const Rows rows = awkwardList(random, place.entries);
      for (const std::string& command : kCommands) {
        SCOPED_TRACE(std::string(place.name) + ", " + command + ", " +
                     ::testing::PrintToString(rows));
        setList(rows, area.dirText());
        run(place.moves);
        // Marks on the ends of the list and on the cursor entry, so that
        // entries leaving take marks with them.
        run("F7L");
        run(place.moves);
        std::size_t expected = held() + (command == "i" ? 1 : 0);
        if (command == "wy") expected -= ctx.list.killStack.entryCount();
        run(orphanSafe(command));
        ASSERT_EQ(problems(), "");
        EXPECT_EQ(held(), expected);
        EXPECT_GE(ctx.list.entryCount(), 1u);
      }
    }
  }
  // A list of one entry of each status.
  for (const char* only : {"T|only", "P|ONLY.ZIP|10|d", "O|ONLY.ZIP|10", "F|ONLY.ZIP|d"}) {
    for (const std::string& command : kCommands) {
      SCOPED_TRACE(std::string(only) + ", " + command);
      setList({only}, area.dirText());
      run(orphanSafe(command));
      ASSERT_EQ(problems(), "");
      EXPECT_EQ(held(), ctx.list.entryCount() == 1 ? 1u : 2u) << "only I adds one";
    }
  }
}

// Long random sequences of the commands and the moves: after each command the
// list is checked, and a write lets go only of the kill stack's entries.
TEST_F(ListCommandsBadInputTest, RandomCommandsOneByOne) {
  std::mt19937 random(17);
  const std::vector<std::string> moves = {"2", "8", "3", "9", "1", "7", " "};
  for (int round = 0; round < 60; ++round) {
    const Rows rows = awkwardList(random, 1 + static_cast<int>(random() % 50));
    setList(rows, area.dirText());
    std::size_t total = rows.size();
    std::string typed;
    for (int step = 0; step < 80; ++step) {
      std::string command = random() % 3 == 0 ? moves[random() % moves.size()]
                                              : kCommands[random() % kCommands.size()];
      command = orphanSafe(command);
      if (command == "wy") total -= ctx.list.killStack.entryCount();
      if (command == "i") ++total;
      typed += command + " / ";
      run(command);
      ASSERT_EQ(problems(), "") << "after " << typed;
      ASSERT_EQ(held(), total) << "after " << typed;
    }
  }
}

// The same commands typed all at once, faster than any screen draws: the
// loop reads them one after the other as they come. No write here, and no E,
// whose text would reach the list as keys on an orphan.
TEST_F(ListCommandsBadInputTest, RandomCommandsInBursts) {
  std::mt19937 random(29);
  std::vector<std::string> commands;
  for (const std::string& command : kCommands) {
    if (command != "wy" && command.front() != 'e') commands.push_back(command);
  }
  for (const char* move : {"2", "8", "3", "9", "1", "7", " "}) commands.emplace_back(move);
  for (int round = 0; round < 60; ++round) {
    const Rows rows = awkwardList(random, 1 + static_cast<int>(random() % 50));
    setList(rows, area.dirText());
    std::string burst;
    std::size_t inserted = 0;
    for (int step = 0; step < 120; ++step) {
      const std::string& command = commands[random() % commands.size()];
      if (command == "i") ++inserted;
      burst += command;
    }
    run(burst);
    ASSERT_EQ(problems(), "") << burst;
    ASSERT_EQ(held(), rows.size() + inserted) << burst;
  }
}

}  // namespace
}  // namespace pyx
