/*
 * Checks how DOS paths and names are resolved against real files in a temporary directory that
 * drive C stands for. A test lays out host files through the fixture, opens a DOS path to get a
 * Directory, then passes that Directory with a name or pattern to the platform's search,
 * existence, read or create calls. Files are often given distinct sizes, so that a result shows
 * which of several similar names was chosen. A path that cannot be opened becomes an empty
 * Directory, which the searches must report as a missing path and not as an empty listing.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PlatformFixture.h"
#include "support/Failures.h"
#include "support/Quoted.h"

namespace pyx::testing {
namespace {

// Keeps the order of the result, so a comparison with a literal list checks the order as well as
// the names.
std::vector<std::string> names(const SearchResult& result) {
  std::vector<std::string> out;
  for (const auto& f : result.files) out.push_back(f.name);
  return out;
}

// A listing is in the order of the names byte by byte, each file with its
// own size: names alike in their first eight bytes, names that begin others,
// both cases, bytes from 128 up.
TEST_F(PlatformTest, AListingIsInByteOrderWithEachFilesSize) {
  // The names with bytes from 128 up are not valid UTF-8, so they are expected back byte for byte
  // and can be compared with what was written to disk.
  const std::vector<std::string> hostNames{
      "FILENAME.ZIP", "FILENAME.ARJ", "FILENAME", "FILENAMEZ", "FILENAMD.ZIP", "AB",     "A",
      "ABC",          "ABCDEFGH",     "ABCDEFG",  "readme",    "README",       "ReadMe", "a.zip",
      "Z.ZIP",        "\xff.txt",     "\x80.ZIP", "AB\x80"};
  std::vector<std::pair<std::string, std::int64_t>> want;
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    // The index doubles as the size: "FILENAME.ZIP" gets 0, "FILENAME.ARJ" 1, and so on. With no
    // two sizes alike, a size that moved to another name breaks the pair.
    file("area/" + hostNames[i], i);
    want.emplace_back(hostNames[i], static_cast<std::int64_t>(i));
  }
  // Pairs compare by name first, and the names all differ, so the size never decides. std::string
  // compares bytes as unsigned, which puts 0x80 and 0xff after all ASCII.
  std::sort(want.begin(), want.end());
  std::vector<std::pair<std::string, std::int64_t>> got;
  // The results are gathered as they come and not sorted here; sorting them would hide a wrong
  // order.
  for (const FoundFile& found : platform.findFiles(open("C:\\AREA\\"), "*.*").files) {
    got.emplace_back(found.name, found.size);
  }
  EXPECT_EQ(got, want);
}

// Both directory names and one file name are in mixed case, so an all-capitals or all-lowercase
// path can only succeed if case is disregarded at each step.
class PathLookup : public PlatformTest {
 protected:
  void SetUp() override {
    file("Files/Area One/ReadMe.TXT", 11);
    file("Files/Area One/upper.zip", 22);
  }
};

TEST_F(PathLookup, EveryComponentIsFoundWithoutRegardToCase) {
  // The spellings also vary the drive letter's case and mix both kinds of slash within one path.
  for (const char* path : {"C:\\FILES\\AREA ONE\\README.TXT", "c:\\files\\area one\\readme.txt",
                           "C:/Files/Area One/ReadMe.TXT", "C:\\fIlEs/aReA OnE\\rEaDmE.tXt"}) {
    SCOPED_TRACE(path);
    const NamedFile file = at(path);
    const auto found = platform.findFile(file.directory, file.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "ReadMe.TXT");
    EXPECT_EQ(found->size, 11);
    // The opened directory reports the spelling on disk, not the one asked for, and without a
    // trailing slash.
    EXPECT_EQ(file.directory.hostPath(), (root() / "Files/Area One").string());
  }
}

TEST_F(PathLookup, HostAndRelativePathsAreLookedUpTheSameWay) {
  const std::string hostRoot = root().string();
  EXPECT_TRUE(namedFileExists(platform, hostRoot + "/FILES/AREA ONE/README.TXT"));
  EXPECT_TRUE(open(hostRoot + "/FILES/AREA ONE/").isOpen());
  // The current directory belongs to the whole process, so it must be put back for later tests.
  // `previous` is read when `restore` is declared, which has to come before the change below; the
  // destructor runs before the fixture's temporary directory goes.
  struct BackToPrevious {
    fs::path previous = fs::current_path();
    ~BackToPrevious() { fs::current_path(previous); }
  } restore;
  fs::current_path(root());
  EXPECT_TRUE(namedFileExists(platform, "FILES\\AREA ONE\\README.TXT"));
  EXPECT_TRUE(namedFileExists(platform, "files/area one/readme.txt"));
  EXPECT_TRUE(open("FILES").isOpen());
  EXPECT_EQ(platform.findFiles(open("FILES\\AREA ONE\\"), "*.*").files.size(), 2U);
}

TEST_F(PathLookup, AnUnmappedDriveHoldsNothing) {
  const auto opened = platform.openDirectory("D:\\FILES\\");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.failure().operation, "open");
  EXPECT_FALSE(open("D:\\").isOpen());
  EXPECT_FALSE(platform.driveMapped('D'));
  // The fixture maps the drive as 'C'; asking with a small letter must reach the same entry.
  EXPECT_TRUE(platform.driveMapped('c'));
  // A directory that is none holds nothing, and nothing can be made in it.
  const Directory none;
  // This is the value the fixture's open() hands back on failure, so tests that search a directory
  // that could not be opened rely on this answer.
  EXPECT_EQ(platform.findFiles(none, "*.*").status, SearchStatus::PathNotFound);
  EXPECT_FALSE(platform.exists(none, "README.TXT"));
  EXPECT_FALSE(platform.readFile(none, "README.TXT"));
  EXPECT_FALSE(platform.createFile(none, "NEW.TXT"));
  EXPECT_FALSE(platform.freeSpace(none).has_value());
}

TEST_F(PathLookup, DriveRootAndLetterCase) {
  EXPECT_EQ(open("C:\\").hostPath(), root().string());
  EXPECT_TRUE(open("c:").isOpen());
  EXPECT_TRUE(open("C:\\FILES\\").isOpen());
  EXPECT_FALSE(open("C:\\FILES\\AREA ONE\\README.TXT").isOpen());
  EXPECT_FALSE(open("C:\\NOPE").isOpen());
}

// On DOS ".." at a drive's root stays there; a path from AREA.DAT or TAB can
// climb no higher than the drive's own directory.
TEST_F(PathLookup, ADrivePathNeverClimbsAboveItsDrive) {
  // Gives the climbing path a place to land: "C:\..\..\ETC\" must reach this directory under the
  // drive's root.
  dir("ETC");
  struct Case {
    const char* path;
    const char* under;  // the host directory, under the drive's
  };
  // Each ".." takes off one component until the root, where further ones do nothing. In the fourth
  // case FILES is entered, the first ".." returns to the root, the next two stay there, and
  // FILES\AREA ONE is then entered from the root.
  const std::vector<Case> cases = {
      {"C:\\..\\..\\", ""},
      {"C:\\..\\..\\ETC\\", "ETC"},
      {"C:..\\FILES", "Files"},
      {"C:\\FILES\\..\\..\\..\\FILES\\AREA ONE\\", "Files/Area One"},
      {"C:\\FILES\\.\\AREA ONE\\..\\AREA ONE", "Files/Area One"},
      {"C:/../../../..", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Directory opened = open(c.path);
    ASSERT_TRUE(opened.isOpen());
    const fs::path expected = c.under[0] == '\0' ? root() : root() / c.under;
    // The /proc entry leads to the directory the descriptor really refers to, so the check does
    // not depend on the path the Directory reports for itself. Both sides are made canonical
    // because the temporary path may itself contain links.
    EXPECT_EQ(fs::canonical("/proc/self/fd/" + std::to_string(opened.descriptor())),
              fs::canonical(expected));
  }
  // The drive's own directory has a parent; "C:\\.." is not it.
  EXPECT_NE(fs::canonical("/proc/self/fd/" + std::to_string(open("C:\\..").descriptor())),
            fs::canonical(root().parent_path()));
}

TEST_F(PathLookup, MissingDirectoryIsToldApartFromNoMatch) {
  struct Case {
    const char* directory;
    const char* pattern;
    SearchStatus status;
  };
  const std::vector<Case> cases = {
      {"C:\\FILES\\AREA ONE\\", "*.*", SearchStatus::Found},
      {"C:\\FILES\\AREA ONE\\", "*.ARJ", SearchStatus::NoMatch},
      {"C:\\FILES\\AREA ONE\\", "MISSING.ZIP", SearchStatus::NoMatch},
      {"C:\\FILES\\AREA ONE\\", "", SearchStatus::NoMatch},
      {"C:\\FILES\\AREA TWO\\", "*.*", SearchStatus::PathNotFound},
      {"C:\\NOPE\\AREA ONE\\", "*.*", SearchStatus::PathNotFound},
      // A file is no directory to search in.
      {"C:\\FILES\\AREA ONE\\README.TXT\\", "*.*", SearchStatus::PathNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + c.pattern);
    // For the PathNotFound cases open() yields an empty Directory, and the status comes from
    // searching that. An empty pattern in a directory that exists is NoMatch instead.
    const Directory directory = open(c.directory);
    EXPECT_EQ(platform.findFiles(directory, c.pattern).status, c.status);
    EXPECT_EQ(platform.findAny(directory, c.pattern), c.status) << "the early answer agrees";
  }
}

// The answer that stops at the first file counts what a whole search counts:
// hidden files, directories and names outside the pattern are no match.
TEST_F(PlatformTest, AnyMatchCountsOnlyOrdinaryFiles) {
  dir("only/sub");
  file("only/.hidden");
  file("only/NOTE.TXT");
  const Directory only = open("C:\\ONLY\\");
  EXPECT_EQ(platform.findAny(only, "*.ZIP"), SearchStatus::NoMatch);
  // The pattern fits the name of the directory "sub", so only its kind can rule it out.
  EXPECT_EQ(platform.findAny(only, "SUB*"), SearchStatus::NoMatch);
  EXPECT_EQ(platform.findAny(only, "*.*"), SearchStatus::Found);
  EXPECT_EQ(platform.findAny(only, "note.*"), SearchStatus::Found);
}

TEST_F(PlatformTest, ExactSpellingWinsOverOtherCases) {
  file("a/Dir/x.txt", 1);
  file("a/DIR/x.txt", 2);
  file("a/dir/x.txt", 3);
  file("b/foo.zip", 4);
  file("b/FOO.ZIP", 5);
  file("b/Foo.Zip", 6);
  // Exact spelling is preferred component by component: "A" has only "a" to match, DIR then picks
  // its own spelling among three, and X.TXT falls back to "x.txt". The size 2 shows that the file
  // came from a/DIR.
  EXPECT_EQ(platform.findFile(open("C:\\A\\DIR\\"), "X.TXT")->size, 2);
  EXPECT_EQ(platform.findFile(open("C:\\A\\dir\\"), "X.TXT")->size, 3);
  EXPECT_EQ(platform.findFile(open("C:\\A\\Dir\\"), "X.TXT")->size, 1);
  const Directory b = open("C:\\B\\");
  EXPECT_EQ(platform.findFile(b, "foo.zip")->size, 4);
  EXPECT_EQ(platform.findFile(b, "FOO.ZIP")->size, 5);
  EXPECT_EQ(platform.findFile(b, "Foo.Zip")->size, 6);
  // No exact spelling: the first in byte order ("FOO.ZIP" < "Foo.Zip" < "foo.zip").
  EXPECT_EQ(platform.findFile(b, "fOO.ZIP")->name, "FOO.ZIP");
  // A pattern without wildcards names one file, so it gives a single result even though three
  // spellings would fit; a wildcard lists all three.
  EXPECT_EQ(platform.findFiles(b, "fOO.ZIP").files.size(), 1U);
  EXPECT_EQ(platform.findFiles(b, "*.ZIP").files.size(), 3U);
}

// The names of a directory are kept for the lookups in it that follow (a
// list write makes a dozen); after every change above or beside the name, a
// directory opened now must find what a platform that never looked there
// finds.
TEST_F(PlatformTest, ALookupAfterAChangeGivesWhatAFreshOneGives) {
  // One step of the scenario: `path` is looked up before and after `make` alters the disk, and
  // `hostPath` is where it must then lead.
  struct Change {
    const char* what;
    const char* path;
    std::function<void(const fs::path& root)> make;
    const char* hostPath;  // under the root, as the lookup must now give it
  };
  // The order matters, since each change starts from the disk the earlier ones left. The first
  // adds bbs/AREA beside bbs/Area, the second removes it, the third renames the remaining Area to
  // area, and the fourth moves the whole of bbs away.
  const std::vector<Change> changes = {
      {"an exact spelling appears where one was found by its key", "C:\\BBS\\AREA\\FOO.ZIP",
       [](const fs::path& r) { fixture::writeBytes(r / "bbs/AREA/foo.zip", "x"); },
       "bbs/AREA/foo.zip"},
      {"the exact spelling goes again", "C:\\BBS\\AREA\\FOO.ZIP",
       [](const fs::path& r) { fs::remove_all(r / "bbs/AREA"); }, "bbs/Area/foo.zip"},
      {"a directory found by its key changes case", "C:\\BBS\\AREA\\FOO.ZIP",
       [](const fs::path& r) { fs::rename(r / "bbs/Area", r / "bbs/area"); }, "bbs/area/foo.zip"},
      {"a directory above is replaced", "C:\\BBS\\AREA\\FOO.ZIP",
       [](const fs::path& r) {
         // Under the name "old" the former tree no longer fits BBS, which leaves the new Bbs as
         // the only candidate.
         fs::rename(r / "bbs", r / "old");
         fixture::writeBytes(r / "Bbs/Area/foo.zip", "x");
       },
       "Bbs/Area/foo.zip"},
      // Found in their own spelling, these components are watched nowhere.
      {"a directory found in its own spelling changes case", "C:\\EXACT\\Area\\FOO.ZIP",
       [](const fs::path& r) { fs::rename(r / "EXACT/Area", r / "EXACT/area"); },
       "EXACT/area/foo.zip"},
      {"a link above is pointed elsewhere", "C:\\LINK\\AREA\\FOO.ZIP",
       [](const fs::path& r) {
         // Removes the link itself and leaves its target alone. The targets spell the directory
         // differently, "Area" in first and "area" in second, so an answer kept from the old
         // target would show.
         fs::remove(r / "LINK");
         fs::create_directory_symlink(r / "second", r / "LINK");
       },
       "LINK/area/foo.zip"},
  };
  file("bbs/Area/foo.zip");
  file("EXACT/Area/foo.zip");
  file("first/Area/foo.zip");
  file("second/area/foo.zip");
  fs::create_directory_symlink(root() / "first", root() / "LINK");
  // Takes the platform as a parameter so that the used one and a fresh one go through the same
  // steps. Failures come back as text, which makes a mismatch say which part was not found.
  const auto hostPathOf = [](LinuxPlatform& on, const char* path) -> std::string {
    const auto file = namedFileOf(on, path);
    if (!file) return "(no directory)";
    const auto name = on.hostNameOf(file->directory, file->name);
    return file->directory.hostPath() + "/" + name.value_or("(no name)");
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_TRUE(namedFileExists(platform, change.path));  // the names are read and kept
    // Asked again with the names already kept, so that the lookup is also exercised from them
    // before the change.
    ASSERT_TRUE(namedFileExists(platform, change.path));
    change.make(root());
    const std::string expected = (root() / change.hostPath).string();
    EXPECT_EQ(hostPathOf(platform, change.path), expected);
    // Built after the change, so it can hold nothing from before. If only the used platform misses
    // the expected path, kept names are the cause; if both miss it, the lookup itself is.
    LinuxPlatform fresh(drivesFor(root()));
    EXPECT_EQ(hostPathOf(fresh, change.path), expected);
    EXPECT_TRUE(namedFileExists(platform, change.path));
  }
}

TEST_F(PlatformTest, OnlyOrdinaryFilesMatch) {
  file("area/PLAIN.ZIP", 10);
  file("area/.HIDDEN", 10);
  dir("area/SUBDIR.ZIP");
  file("area/LOCKED.ZIP", 7);
  // Mode 0 forbids reading the contents, but a file's kind and size can still be learnt through
  // its directory, so it must stay in the listing.
  ASSERT_EQ(::chmod((root() / "area/LOCKED.ZIP").c_str(), 0), 0);
  ASSERT_EQ(::mkfifo((root() / "area/PIPE.ZIP").c_str(), 0600), 0);
  fs::create_symlink(root() / "area/PLAIN.ZIP", root() / "area/LINK.ZIP");
  fs::create_symlink(root() / "area/GONE.ZIP", root() / "area/BROKEN.ZIP");
  fs::create_symlink(root() / "area/SUBDIR.ZIP", root() / "area/DIRLINK.ZIP");
  fs::create_symlink("/dev/null", root() / "area/DEVICE.ZIP");
  // Binding a Unix socket creates its entry in the file system, and the entry remains after the
  // descriptor is closed.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (root() / "area/SOCKET.ZIP").string();
  // Checked before the copy because sun_path is a small fixed array. Strictly less leaves room for
  // a final NUL, which the zeroed `address` already holds.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(sock);

  const Directory area = open("C:\\AREA\\");
  EXPECT_EQ(names(platform.findFiles(area, "*.*")),
            (std::vector<std::string>{"LINK.ZIP", "LOCKED.ZIP", "PLAIN.ZIP"}));
  const auto link = platform.findFile(area, "LINK.ZIP");
  ASSERT_TRUE(link.has_value());
  // Ten is the size of PLAIN.ZIP; the link's own size would be the length of the path it holds.
  EXPECT_EQ(link->size, 10);

  // GONE.ZIP is never created and is only what BROKEN.ZIP points to, so the table covers a plainly
  // missing name too.
  struct Case {
    const char* name;
    bool ordinary;
  };
  const std::vector<Case> cases = {
      {"PLAIN.ZIP", true},   {"LINK.ZIP", true},    {"LOCKED.ZIP", true},  {".HIDDEN", false},
      {"SUBDIR.ZIP", false}, {"PIPE.ZIP", false},   {"BROKEN.ZIP", false}, {"DIRLINK.ZIP", false},
      {"GONE.ZIP", false},   {"DEVICE.ZIP", false}, {"SOCKET.ZIP", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform.exists(area, c.name), c.ordinary);
    EXPECT_EQ(platform.findFile(area, c.name).has_value(), c.ordinary);
    EXPECT_EQ(platform.findFiles(area, c.name).status,
              c.ordinary ? SearchStatus::Found : SearchStatus::NoMatch);
  }
  // Readable files only: the pipe must not be waited on, the locked file
  // exists but cannot be read (unless the tests run as root).
  EXPECT_FALSE(platform.readFile(area, "PIPE.ZIP"));
  // Opening /dev/null succeeds and reads as empty, so the refusal has to come from the file's kind
  // and not from a failed read.
  EXPECT_FALSE(platform.readFile(area, "DEVICE.ZIP"));
  EXPECT_FALSE(platform.readFile(area, "SUBDIR.ZIP"));
  EXPECT_FALSE(platform.readFile(area, ".HIDDEN"));
  // A failed read turns into an empty string here, whose size of 0 fails the comparison with 10.
  EXPECT_EQ(valueOf(platform.readFile(area, "LINK.ZIP")).value_or("").size(), 10U);
  if (::geteuid() != 0) {
    EXPECT_FALSE(platform.readFile(area, "LOCKED.ZIP"));
  }
}

// Byte order puts digits before capitals, then "_" (0x5f), then small letters, and "1" before the
// longer "10". The name on disk in UTF-8 is listed as the single CP437 byte 0x81, after all ASCII.
TEST_F(PlatformTest, DirectoryOrderIsByNameByteByByte) {
  for (const char* name : {"b.txt", "B.TXT", "a", "_X", "Z9", "z1", "10", "1", "\xc3\xbc.TXT"}) {
    file(std::string("area/") + name);
  }
  EXPECT_EQ(
      names(platform.findFiles(open("C:\\AREA\\"), "*.*")),
      (std::vector<std::string>{"1", "10", "B.TXT", "Z9", "_X", "a", "b.txt", "z1", "\x81.TXT"}));
}

struct NameCase {
  const char* cp437;     // as PYX names the file
  const char* hostName;  // as it is spelt on disk
  // GoogleTest finds this friend by the argument's type and uses it to show the parameter; the
  // bytes above ASCII go through quoted() on the way.
  friend void PrintTo(const NameCase& c, std::ostream* out) {
    *out << testing::quoted(c.cp437) << " on disk as " << testing::quoted(c.hostName);
  }
};

class Cp437Names : public PlatformTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Cp437Names, CreatedAndFoundUnderTheHostSpelling) {
  const auto& c = GetParam();
  dir("area");
  const Directory area = open("C:\\AREA\\");
  auto out = platform.createFile(area, c.cp437);
  ASSERT_TRUE(out);
  (*out)->write("hello");
  // close() returns the failure if there was one, so an empty optional means the file was written;
  // the checks on disk come after it.
  EXPECT_EQ((*out)->close(), std::nullopt);
  EXPECT_TRUE(fs::exists(root() / "area" / c.hostName));
  const auto found = platform.findFiles(area, "*.*");
  // Stops the test before files[0] is touched if the listing is empty, and shows that creating the
  // file left just one listed entry.
  ASSERT_EQ(found.files.size(), 1U);
  EXPECT_EQ(found.files[0].name, c.cp437);
  EXPECT_TRUE(platform.exists(area, c.cp437));
  EXPECT_EQ(valueOf(platform.readFile(area, c.cp437)), "hello");
}

INSTANTIATE_TEST_SUITE_P(Names, Cp437Names,
                         ::testing::Values(NameCase{"\x81.TXT", "\xc3\xbc.TXT"},        // u umlaut
                                           NameCase{"CAF\x82.ZIP", "CAF\xc3\xa9.ZIP"},  // e acute
                                           NameCase{"\xdb\xb0.BIN",
                                                    "\xe2\x96\x88\xe2\x96\x91.BIN"},  // blocks
                                           NameCase{"PLAIN.ZIP", "PLAIN.ZIP"}));

TEST_F(PlatformTest, HostNamesOutsideCp437ReadBackByteForByte) {
  // With no CP437 form to convert to, the host's bytes serve as the name, and the same bytes must
  // find and read the file again.
  const std::vector<std::string> hostNames = {
      "\xff\xfe.ZIP",                  // not UTF-8
      "\xe6\x97\xa5\xe6\x9c\xac.TXT",  // UTF-8, but CP437 has no such characters
  };
  for (const auto& name : hostNames) {
    SCOPED_TRACE(name);
    file("area/" + name, 3);
    const Directory area = open("C:\\AREA\\");
    const auto found = platform.findFile(area, name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, name);
    EXPECT_EQ(valueOf(platform.readFile(area, name)).value_or("").size(), 3U);
    fs::remove(root() / "area" / name);
  }
}

TEST_F(PlatformTest, NonAsciiLettersKeepTheirCase) {
  file("area/\xc3\xbc.TXT");  // u umlaut, CP437 81; its capital is 9A
  const Directory area = open("C:\\AREA\\");
  // The ASCII extension still matches in the other case, while the umlaut matches only as the same
  // byte: 0x9a does not find 0x81.
  EXPECT_TRUE(platform.exists(area, "\x81.txt"));
  EXPECT_FALSE(platform.exists(area, "\x9a.TXT"));
}

}  // namespace
}  // namespace pyx::testing
