#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/FilesBbsLine.h"
#include "support/ListLines.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx::filelisttest {
namespace {

class RoundTrip : public AreaFixture {};

// A hand-made list in the written form, with what real lists hold: a header
// block, separator lines, continuation lines indented with blanks or '|',
// CP437 box and accented characters, offline lines, a tab inside a
// description.
const std::vector<std::string> kCanonical = {
    " \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    " \xBA  Utilities   \xBA",
    " \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
    "",
    "ARJ241.EXE    [2] ARJ archiver 2.41 - self-extracting",
    "                  | continued with a bar",
    "                    continued with blanks",
    "PKZ204G.EXE   PKZIP 2.04g \x84\x94\x81 tab\there",
    "-------------------------------------------------------------",
    "MISSING.ZIP   not on disk",
    "A.B          short name",
    "VERYLONG.ZIP  twelve characters",
    " indented text line",
    "--- end of list ---",
};

TEST_F(RoundTrip, UnchangedListIsLeftAsItIs) {
  for (const char* name : {"ARJ241.EXE", "PKZ204G.EXE", "A.B", "VERYLONG.ZIP", "EXTRA.TXT"}) {
    addFile(name, 10);
  }
  writeList(kCanonical);
  const std::string before = listBytes();
  load();
  EXPECT_EQ(tryWrite().outcome, ListWrite::AlreadyThere);
  EXPECT_EQ(listBytes(), before);
  EXPECT_FALSE(has("FILES.BAK")) << "nothing to keep a backup of";
}

TEST_F(RoundTrip, LfOnlyAndCtrlZListIsRewrittenWithCrLfAndItsTail) {
  std::string lfOnly;
  for (const auto& line : kCanonical) lfOnly += line + "\n";
  const std::string tail =
      "\x1A"
      "SAUCE00 whatever follows\r\n";
  writeListBytes(lfOnly + tail);
  load();
  EXPECT_EQ(list.tail, tail);
  EXPECT_EQ(tryWrite().outcome, ListWrite::Written);
  EXPECT_EQ(listBytes(), fixture::crlfLines(kCanonical) + tail);
  EXPECT_EQ(listBytes("FILES.BAK"), lfOnly + tail);
}

// A list's bytes as W writes them when nothing changed: every line as it was,
// ended in CR LF, and what followed a Ctrl-Z after them.
std::string withCrLf(std::string_view original) {
  const std::size_t end = std::min(original.find('\x1A'), original.size());
  return fixture::crlfLines(testing::wholeLines(original)) + std::string(original.substr(end));
}

// The first word of each line that could be a file's name: files of these
// names make the list's entries present, and the lines that begin in lower
// case list them.
std::set<std::string> namedFiles(std::string_view original) {
  std::set<std::string> names;
  forEachLine(original, [&](std::string_view line) {
    const std::string_view word = firstWord(line);
    if (word.find('.') != std::string_view::npos && word.size() < 64 &&
        word.find_first_of("/\\:*?\t\"") == std::string_view::npos && word.front() != '.' &&
        word.front() != '-') {
      names.emplace(word);
    }
  });
  return names;
}

// The real lists beside the project: loaded and written with no change, each
// comes out as it was but for its line ends, in an area without files and in
// one with the files its lines name; every line becomes one entry.
TEST_F(RoundTrip, RealListsComeOutAsTheyWere) {
  const fs::path dir = PYX_TESTDATA_DIR "/files-bbs";
  if (!fs::exists(dir)) GTEST_SKIP() << "no real lists at " << dir;
  std::size_t tried = 0;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.path().extension() != ".bbs") continue;
    const std::string original = fixture::readBytes(item.path());
    for (const bool withFiles : {false, true}) {
      SCOPED_TRACE(item.path().filename().string() + (withFiles ? " with its files" : ""));
      fs::remove_all(area());
      fs::create_directories(area());
      if (withFiles) {
        for (const std::string& name : namedFiles(original)) addFile(name, 10);
      }
      writeListBytes(original);
      load();
      std::size_t lines = 0;
      forEachLine(original, [&](std::string_view) { ++lines; });
      const auto listed =
          std::count_if(list.entries.begin(), list.entries.end(),
                        [](const FileEntry& e) { return e.status != EntryStatus::Orphan; });
      EXPECT_EQ(static_cast<std::size_t>(listed), lines);
      if (withFiles) {
        const auto present =
            std::count_if(list.entries.begin(), list.entries.end(),
                          [](const FileEntry& e) { return e.status == EntryStatus::Present; });
        EXPECT_GT(present, 0) << "the files make entries present";
      }
      write();
      EXPECT_EQ(listBytes(), withCrLf(original));
    }
    ++tried;
  }
  EXPECT_GT(tried, 0u);
}

}  // namespace
}  // namespace pyx::filelisttest
