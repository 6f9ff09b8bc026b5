// Alt-V and Alt-L on a file's text: what the rows show of texts and hostile
// files (control bytes, escape sequences, a binary, lines longer than a row),
// how the list's keys move through it, that a 4 GB file is read only where it
// is shown, a resize while it is shown, and a file that cannot be read.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/TextRows.h"
#include "fixture/FixtureBuilder.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// The platform itself, counting the bytes its files give.
class CountingFile final : public InputFile {
 public:
  CountingFile(std::unique_ptr<InputFile> file, std::int64_t& read)
      : file_(std::move(file)), read_(read) {}
  std::optional<std::size_t> read(std::span<char> buffer) override {
    const auto got = file_->read(buffer);
    if (got) read_ += static_cast<std::int64_t>(*got);
    return got;
  }
  std::optional<std::int64_t> seek(std::int64_t offset, SeekFrom from) override {
    return file_->seek(offset, from);
  }

 private:
  std::unique_ptr<InputFile> file_;
  std::int64_t& read_;
};

class TextViewTest : public testing::CommandFixture {
 protected:
  // The area holds the file and one other; the cursor is on the file.
  void viewing(const std::string& name, std::string_view bytes) {
    fixture::writeBytes(area.path() / name, bytes);
    list(name, static_cast<std::int64_t>(bytes.size()));
  }
  void list(const std::string& name, std::int64_t size) {
    fixture::writeBytes(area.path() / "OTHER.TXT", "x");
    setList({"P|" + name + "|" + std::to_string(size) + "|The file", "P|OTHER.TXT|1|Another"},
            area.dirText());
  }
  // The rows of the view as they were when it waited for its n-th key.
  std::string shown(std::size_t n, int row) const {
    return testing::TrimmedRow(seen(first, n), row);
  }
  void type(std::string_view keys) {
    first = keyboard.snapshots.size();
    run(keys);
  }

  fixture::TempDir area;
  std::size_t first = 0;
};

TEST_F(TextViewTest, ControlBytesAndEscapeSequencesShowAsBlanks) {
  viewing("HOSTILE.TXT",
          "Plain text\r\n"
          "\x1b[2J\x1b[31mred?\x1b]0;title\x07 bell\r\n"
          "tab\there\bback\x0c\x7f\x01"
          "end\n"
          "\xc9\xcd\xbb box \xb0\xb1\xb2\n"
          "cr\ralone\n");
  type("<a-v><esc>");
  EXPECT_EQ(shown(1, 1), "Plain text");
  EXPECT_EQ(shown(1, 2), " [2J [31mred? ]0;title  bell");
  EXPECT_EQ(shown(1, 3), "tab     here back   end");
  EXPECT_EQ(shown(1, 4), "\xc9\xcd\xbb box \xb0\xb1\xb2");
  EXPECT_EQ(shown(1, 5), "cr alone");
  EXPECT_EQ(shown(1, 6), "");
  EXPECT_TRUE(shown(1, 24).starts_with(" HOSTILE.TXT  ")) << shown(1, 24);
  EXPECT_TRUE(shown(1, 24).ends_with("100%")) << shown(1, 24);
  EXPECT_EQ(shown(1, 25), "Esc or Q: back to the list    Home End PgUp PgDn Up Down: move");
  // The text in light grey on black, the bar black on cyan.
  EXPECT_EQ(seen(first, 1).cell(2, 5).attribute, 0x07);
  EXPECT_EQ(seen(first, 1).cell(24, 5).attribute, 0x30);
  // Back on the list as it was.
  EXPECT_EQ(rowText(1).substr(0, 21), ">HOSTILE.TXT       83");
  EXPECT_TRUE(rowText(1).ends_with("  The file")) << rowText(1);
  EXPECT_EQ(rowText(25), area.dirText());
}

TEST_F(TextViewTest, ABinaryShowsEveryByteAsCp437AndLongLinesWrap) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    if (i != '\n' && i != '\r' && i != '\t') bytes += static_cast<char>(i);
  }
  std::string exact(80, '=');
  viewing("DATA.BIN", bytes + "\n" + exact + "\r\n" + "after\n");
  type("<a-l>q");
  // 253 bytes wrapped at 80: rows of 80, 80, 80 and 13.
  std::string expected;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    expected += byte < 32 || byte == 127 ? ' ' : c;
  }
  for (int row = 1; row <= 4; ++row) {
    const std::string line = expected.substr(static_cast<std::size_t>(row - 1) * 80, 80);
    EXPECT_EQ(testing::RowText(seen(first, 1), row), line + std::string(80 - line.size(), ' '))
        << row;
  }
  // A line of exactly the row's width takes no blank row after it.
  EXPECT_EQ(shown(1, 5), exact);
  EXPECT_EQ(shown(1, 6), "after");
}

TEST_F(TextViewTest, TheListsKeysMoveThroughTheText) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  viewing("LONG.TXT", text);
  // PgDn PgDn, Down, End, Down (nothing more), PgUp, Up, Home, then keypad digits.
  type("<a-v><pgdn><pgdn><down><end><down><pgup><up><home>3871<esc>");
  const std::vector<std::pair<std::string, std::string>> tops = {
      {"line 1", "line 23"},   {"line 23", "line 45"},  {"line 45", "line 67"},
      {"line 46", "line 68"},  {"line 78", "line 100"}, {"line 78", "line 100"},
      {"line 56", "line 78"},  {"line 55", "line 77"},  {"line 1", "line 23"},
      {"line 23", "line 45"},  {"line 22", "line 44"},  {"line 1", "line 23"},
      {"line 78", "line 100"},
  };
  for (std::size_t n = 0; n < tops.size(); ++n) {
    EXPECT_EQ(shown(n + 1, 1), tops[n].first) << "key " << n;
    EXPECT_EQ(shown(n + 1, 23), tops[n].second) << "key " << n;
  }
}

TEST_F(TextViewTest, AHugeSparseFileIsReadOnlyWhereItIsShown) {
  const fs::path file = area.path() / "HUGE.BIN";
  const std::int64_t size = std::int64_t{4} << 30;
  {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "start\n", 6, 0), 6);
    ASSERT_EQ(::pwrite(fd, "\nthe end\n", 9, size - 9), 9);
    ::close(fd);
  }
  list("HUGE.BIN", size);
  std::int64_t read = 0;
  platform.wrapInputFiles([&read](std::unique_ptr<InputFile> opened) -> std::unique_ptr<InputFile> {
    return std::make_unique<CountingFile>(std::move(opened), read);
  });
  type("<a-v><end><pgup><up><esc>");
  EXPECT_EQ(shown(1, 1), "start");
  EXPECT_EQ(shown(2, 23), "the end");
  EXPECT_TRUE(shown(2, 24).ends_with("100%")) << shown(2, 24);
  EXPECT_TRUE(shown(3, 24).ends_with("99%")) << shown(3, 24);
  // The pages shown and the 64 KB looked back from each; not the 4 GB.
  EXPECT_LT(read, std::int64_t{4} << 20);
}

TEST_F(TextViewTest, AResizeDrawsTheViewAgainAtTheNewSize) {
  viewing("WIDE.TXT", std::string(150, 'w') + "\nnext\n");
  keyboard.resizeAt(2, Layout{30, 120});
  type("<a-v><home><esc>");
  EXPECT_EQ(shown(1, 1), std::string(80, 'w'));
  EXPECT_EQ(shown(1, 2), std::string(70, 'w'));
  EXPECT_EQ(shown(2, 1), std::string(120, 'w'));
  EXPECT_EQ(shown(2, 2), std::string(30, 'w'));
  EXPECT_EQ(shown(2, 3), "next");
  EXPECT_EQ(shown(2, 30), "Esc or Q: back to the list    Home End PgUp PgDn Up Down: move");
}

TEST_F(TextViewTest, AFileThatCannotBeReadIsToldAndTheListStays) {
  list("GONE.TXT", 10);
  const ScreenModel before = console.screen();
  run("<a-v>");
  EXPECT_EQ(rowText(25), "Not viewed: it cannot be read (" + area.dirText() + "GONE.TXT)");
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(testing::RowText(console.screen(), row), testing::RowText(before, row)) << row;
  }
}

TEST(TextRows, GoingBackFindsTheRowsGoingForwardGave) {
  const fixture::TempDir dir;
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += std::string(static_cast<std::size_t>(i * 7 % 130), 'a' + static_cast<char>(i % 26)) +
            "\r\n";
  fixture::writeBytes(dir.path() / "text", text);
  testing::TestPlatform platform;
  TextRows rows(platform.openFile(*platform.openDirectory(dir.path().string()), "text"),
                static_cast<std::int64_t>(text.size()));
  std::vector<ViewSource::Place> forward = {0};
  for (const auto& row : rows.rowsFrom(0, 1000, 60)) forward.push_back(row.next);
  ASSERT_EQ(forward.back(), static_cast<ViewSource::Place>(text.size()));
  forward.pop_back();
  EXPECT_EQ(rows.rowsBefore(rows.end(), 1000, 60), forward);
  EXPECT_EQ(rows.rowsBefore(forward[10], 3, 60),
            (std::vector<ViewSource::Place>{forward[7], forward[8], forward[9]}));
}

}  // namespace
}  // namespace pyx
