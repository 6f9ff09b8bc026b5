// Lines of a text file read in pieces come out as the whole file gives them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/TextLines.h"

namespace pyx {
namespace {

std::vector<std::string> wholeLines(std::string_view text) {
  std::vector<std::string> lines;
  forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Cuts the text at random places, so that a CR can end one piece and its LF begin the next.
std::vector<std::string> linesInPieces(std::string_view text, std::mt19937& random) {
  std::vector<std::string> lines;
  const auto take = [&](std::string_view line) { lines.emplace_back(line); };
  LineSplitter splitter;
  while (!text.empty()) {
    // A piece has 1 to 300 bytes, never 0, so the loop always advances; min stops the last one at
    // the end of the text.
    const std::size_t piece = std::min<std::size_t>(text.size(), 1 + random() % 300);
    splitter.feed(text.substr(0, piece), take);
    text.remove_prefix(piece);
  }
  // Only now is it known that no more bytes follow, so a last line without a line end, as the b of
  // "a\nb", can be handed out.
  splitter.finish(take);
  return lines;
}

TEST(LineSplitter, TheRulesOfAWholeFile) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string long300(300, 'x');
  // The Ctrl-Z text is written as two literals because a hex escape takes every hex digit after
  // it, and c is one.
  const Case cases[] = {
      {"CR LF and LF alone", "a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"no line end at the end", "a\nb", {"a", "b"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
      {"a lone CR at the end is a line", "a\n\r", {"a", ""}},
      {"Ctrl-Z ends the file",
       "a\nb\x1A"
       "c\nd\n",
       {"a", "b"}},
      {"lines cut to 255", long300 + "\r\nnext\n", {long300.substr(0, 255), "next"}},
      {"a CR right after 255 characters", std::string(255, 'y') + "\r\n", {std::string(255, 'y')}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeLines(c.text), c.lines) << c.name;
}

// With kWholeLines the 300 characters come out uncut. The Ctrl-Z arrives in a later piece than
// "last", yet still ends that line, and it opens the tail.
TEST(LineSplitter, WholeLinesAndTheTailAfterCtrlZ) {
  const std::string long300(300, 'x');
  std::vector<std::string> lines;
  LineSplitter splitter(kWholeLines);
  const auto take = [&](std::string_view line) { lines.emplace_back(line); };
  splitter.feed(long300 + "\r\nlast", take);
  splitter.feed(
      "\x1A"
      "after\r\n",
      take);
  // Bytes fed after the Ctrl-Z join the tail and give no lines, even in a new piece.
  splitter.feed("more", take);
  splitter.finish(take);
  EXPECT_EQ(lines, (std::vector<std::string>{long300, "last"}));
  EXPECT_EQ(splitter.tail(),
            "\x1A"
            "after\r\nmore");
}

TEST(LineSplitter, PiecesGiveTheSameLinesAsTheWholeText) {
  // The fixed seed repeats the same texts and cuts on each run, so a failing round can be
  // reproduced.
  std::mt19937 random(5);
  // CR and LF stand here twice, which makes them half of the eight characters to pick from.
  const std::string alphabet = "ab \r\n\r\n\x1A";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const std::size_t length = random() % 700;
    for (std::size_t i = 0; i < length; ++i) {
      // Mostly letters, so that lines grow past 255 now and then.
      text += random() % 8 == 0 ? alphabet[random() % alphabet.size()] : 'a';
    }
    ASSERT_EQ(linesInPieces(text, random), wholeLines(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace pyx
