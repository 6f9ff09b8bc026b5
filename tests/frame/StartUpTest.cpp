/*
 * Runs startUp within the test process against a temporary BBS tree and checks what it hands back,
 * prints and opens. The StartUpTest fixture builds the tree and its run() turns one call into an
 * Outcome, which the tests then compare. Tables of options, failures and COM ports drive the same
 * run() through parameterised fixtures derived from it, while single tests rearrange the tree or
 * search_ first. Files, permissions and search_ have to be in place before run() is called, since
 * startUp reads them during the call. One test goes further and feeds the result to SelectArea, to
 * see the menu that the settings lead to.
 */
#include "frame/StartUp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/StartUpOutput.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "areas/SelectArea.h"
#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/ScriptedKeyboard.h"
#include "text/Strings.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

using testing::kBannerLines;

// The real platform, with the program's directory placed in the fixture: the
// test program's own directory is shared by every test.
class FixturePlatform final : public LinuxPlatform {
 public:
  FixturePlatform(DriveMap drives, std::string programDirectory)
      : LinuxPlatform(std::move(drives)), programDir_(std::move(programDirectory)) {}
  // Gives the fixture's directory as it was passed in, ending slash included; the tests build
  // their expected paths by appending a file name straight to it.
  std::string programDir() override { return programDir_; }

 private:
  std::string programDir_;
};

// One call of the port opener. The defaulted comparison lets a whole vector of these be checked
// with a single EXPECT_EQ, order included.
struct ComOpen {
  int port;
  std::size_t writtenBefore;  // what the old standard output had received
  bool operator==(const ComOpen&) const = default;
};

// What one start-up left behind. Either result or exitStatus is set, not both: startUp returns a
// result or ends by throwing ProcessExit. The streams and the port list are filled in both cases.
struct Outcome {
  std::optional<StartUpResult> result;
  std::optional<int> exitStatus;
  std::string out;
  std::string err;
  std::vector<ComOpen> comOpens;
};

// Drive C: is a temporary BBS: areas A1 to A9 with a file each, SUBSONLY with
// only a sub-directory, the program's directory PROG whose AREA.DAT lists the
// nine areas, OTHER\AREA.DAT listing two, ODD.DAT listing one and NOAREA.DAT
// listing only missing directories.
class StartUpTest : public ::testing::Test {
 protected:
  // Builds the tree anew for each test, so a test may remove or rewrite files without touching
  // another. drives() is called here before the body runs, which works because root_ is already
  // constructed by then.
  StartUpTest()
      : programDir_((root_.path() / "PROG").string() + "/"), platform_(drives(), programDir_) {
    std::vector<std::string> nine;
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "A" + std::to_string(i);
      // Each area gets a file because start-up asks whether a directory holds one; an empty A1
      // would not serve as an area.
      fixture::makeFile(root() / name, {"FILE" + std::to_string(i) + ".ZIP", 10});
      nine.push_back("C:\\" + name + "\\");
    }
    // The directory is there and is not empty, yet holds no ordinary file: -P has to refuse it
    // just as it refuses a missing one.
    fs::create_directories(root() / "SUBSONLY" / "INNER");
    fixture::writeAreaDat(root() / "PROG" / "AREA.DAT", nine);
    fixture::writeAreaDat(root() / "OTHER" / "AREA.DAT", {"C:\\A1\\", "C:\\A2\\"});
    fixture::writeAreaDat(root() / "ODD.DAT", {"C:\\A3\\"});
    fixture::writeAreaDat(root() / "NOAREA.DAT", {"C:\\NOPE\\", "Q:\\A1\\"});
    // An AREA.DAT that others may write to is passed over in the search, so the directory and the
    // file are restricted once they are written. Otherwise a loose umask could make the tests that
    // rely on the default AREA.DAT fail.
    fixture::onlyOwnerWrites(root() / "PROG");
    fixture::onlyOwnerWrites(root() / "PROG" / "AREA.DAT");
  }

  // C: is the sole drive mapped. The failure cases count on Q: staying unmapped, so a mapping for
  // it here would change their messages.
  DriveMap drives() const {
    DriveMap map;
    map.map('C', root_.path().string());
    return map;
  }
  fs::path root() const { return root_.path(); }
  std::string programAreaDat() const { return programDir_ + "AREA.DAT"; }

  // Calls startUp once and gathers its effects. comFailure is the opener's answer: nullopt for a
  // port that opened, a text for the reason it did not. The streams and the Outcome are new for
  // each call, so a test can call this repeatedly and compare the outcomes; the tree, platform_
  // and search_ are shared between the calls.
  Outcome run(const std::vector<std::string>& parameters,
              std::optional<std::string> comFailure = std::nullopt) {
    Outcome outcome;
    std::ostringstream out;
    std::ostringstream err;
    const ComPortOpener opener = [&](int port) {
      // The length of the output so far is noted at the moment of opening, which later shows that
      // the banner was already out and nothing after it.
      outcome.comOpens.push_back({port, out.str().size()});
      return comFailure;
    };
    try {
      // When startUp throws, the assignment does not take place and result stays empty. Exceptions
      // other than ProcessExit are not caught here and fail the test.
      outcome.result = startUp(parameters, platform_, {out, err}, opener, search_);
    } catch (const ProcessExit& exit) {
      outcome.exitStatus = exit.status;
    }
    // Taken after the try block, so that what was printed before an exit is kept as well.
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
  }

  // The order of these members matters: they are initialised as declared, programDir_ from root_
  // and platform_ from both. root_ is also destroyed last, after the members that name paths in
  // it.
  TempDir root_;
  std::string programDir_;
  FixturePlatform platform_;
  // The program's directory alone, as before the program is installed.
  SetupSearch search_{{programDir_}, ::geteuid(), {}};
};

TEST_F(StartUpTest, WithoutParametersUsesTheLocalScreenAndTheProgramsAreaDat) {
  const Outcome outcome = run({});
  ASSERT_TRUE(outcome.result) << outcome.out;
  EXPECT_EQ(outcome.out, kBannerLines);
  EXPECT_EQ(outcome.err, "");
  const Settings& settings = outcome.result->settings;
  EXPECT_EQ(settings.consoleMode, ConsoleMode::Local);
  EXPECT_EQ(settings.programDir, (root() / "PROG").string() + "/");
  // The path keeps the spelling of the program's directory; it is a value given to -A that gets
  // upper-cased.
  EXPECT_EQ(settings.areaDatPath, programAreaDat());
  EXPECT_EQ(settings.columns, 5);
  EXPECT_FALSE(settings.pathGiven);
  EXPECT_EQ(outcome.result->areaPath, "");
  ASSERT_EQ(outcome.result->areas.count(), 9u);
  EXPECT_EQ(outcome.result->areas.areas.front().path, "C:\\A1\\");
  EXPECT_EQ(outcome.result->areas.selectedIndex, 1u);
  EXPECT_TRUE(outcome.comOpens.empty());
}

// Two components of 70 characters make a path of well over 140, far beyond the 80 characters the
// failure cases play with. It needs its own platform and search, since the fixture's name PROG.
TEST_F(StartUpTest, ProgramDirectoryIsNeverCut) {
  const std::string deep = (root() / std::string(70, 'D') / std::string(70, 'E')).string() + "/";
  fs::create_directories(deep);
  fixture::writeAreaDat(deep + "AREA.DAT", {"C:\\A1\\"});
  fixture::onlyOwnerWrites(deep);
  fixture::onlyOwnerWrites(deep + "AREA.DAT");
  FixturePlatform platform(drives(), deep);
  std::ostringstream out;
  // The opener answers with a failure text, so start-up would end with an error if -K4 led to a
  // port being opened.
  const StartUpResult result =
      startUp({"-K4"}, platform, {out, out},
              [](int) { return std::optional<std::string>("unused"); }, {{deep}, ::geteuid(), {}});
  EXPECT_EQ(result.settings.programDir, deep);
  EXPECT_EQ(result.settings.areaDatPath, deep + "AREA.DAT");
  // One area, not nine: the AREA.DAT read is the one in the deep directory.
  EXPECT_EQ(result.areas.count(), 1u);
}

// One command line and the settings expected from it. The members with defaults come last so that
// most rows can stop after columns; a row that sets areas has to spell out the ones before it.
struct OptionCase {
  const char* name;
  std::vector<std::string> parameters;
  ConsoleMode mode;
  int columns;
  bool pathGiven = false;
  std::string areaPath{};
  std::string areaDatPath{};  // empty: the program directory's AREA.DAT
  std::size_t areas = 9;
  // GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
  // the raw bytes of the struct.
  friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }
};

// Adds a parameter to the existing fixture: StartUpTest is a plain Test, so the parameter
// interface is mixed in beside it. The failure and port suites below do the same.
class StartUpOptionTest : public StartUpTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(StartUpOptionTest, SettingsFollowTheCommandLine) {
  const OptionCase& c = GetParam();
  // Host paths in the cases are relative to the fixture's root, which the
  // options upper-case.
  std::vector<std::string> parameters;
  const std::string hostRoot = root().string();
  for (auto p : c.parameters) {
    // p is a copy, so the table keeps its placeholder. The 6 is the length of <ROOT>, and the
    // first occurrence is the one replaced.
    if (const auto at = p.find("<ROOT>"); at != std::string::npos) p.replace(at, 6, hostRoot);
    parameters.push_back(p);
  }
  // Expected paths carry the root upper-cased, because the option's value is: "-P<ROOT>/a2/" is
  // typed with the root as it is on disk and has to come back as "<ROOT>/A2/" in capitals.
  auto expand = [&](std::string text) {
    if (const auto at = text.find("<ROOT>"); at != std::string::npos) {
      text.replace(at, 6, UpperCase(hostRoot));
    }
    return text;
  };
  const Outcome outcome = run(parameters);
  ASSERT_TRUE(outcome.result) << outcome.out << outcome.err;
  EXPECT_EQ(outcome.out, kBannerLines);
  const Settings& settings = outcome.result->settings;
  EXPECT_EQ(settings.consoleMode, c.mode);
  EXPECT_EQ(settings.columns, c.columns);
  EXPECT_EQ(settings.pathGiven, c.pathGiven);
  EXPECT_EQ(outcome.result->areaPath, expand(c.areaPath));
  // An empty expectation stands for PROG's own file, which is compared without upper-casing since
  // no option named it.
  EXPECT_EQ(settings.areaDatPath, c.areaDatPath.empty() ? programAreaDat() : expand(c.areaDatPath));
  EXPECT_EQ(outcome.result->areas.count(), c.areas);
  // The rows leave out -C1 and -C2, which open ports and are tested in StartUpComTest.
  EXPECT_TRUE(outcome.comOpens.empty());
}

using CM = ConsoleMode;

// Repeated options are worked in order and the last one counts, except that -C5 after -C0 changes
// nothing. -C and -K look at one character: -C90 acts as -C9, and -K12 gives 3, as -K0 and -Kx do.
// -K9 comes down to 8, and the number of areas is a further ceiling: -K8 with the two areas of
// OTHER gives 2. A directory without an ending separator gets a backslash, even a host path, while
// an ending slash is kept.
INSTANTIATE_TEST_SUITE_P(
    Options, StartUpOptionTest,
    ::testing::Values(
        // Any parameter at all, even one that is no option, and no -C: local.
        OptionCase{"UnknownParameters", {"-X", "PC:\\", "x-A", "--HELP", "-"}, CM::Local, 5},
        OptionCase{"ConsoleNothingAfterC", {"-C"}, CM::AnsiStdout, 5},
        OptionCase{"ConsoleOtherCharacter", {"-C5"}, CM::AnsiStdout, 5},
        OptionCase{"ConsoleNine", {"-C9"}, CM::AnsiStdout, 5},
        OptionCase{"ConsoleLowerCaseOption", {"-c9"}, CM::AnsiStdout, 5},
        OptionCase{"ConsoleZero", {"-C0"}, CM::Local, 5},
        OptionCase{"ConsoleLastWins", {"-C9", "-C0"}, CM::Local, 5},
        OptionCase{"ConsoleOtherChangesNothing", {"-C0", "-C5"}, CM::Local, 5},
        OptionCase{"ConsoleWholeWordOnlyThirdCharacter", {"-C90"}, CM::AnsiStdout, 5},
        OptionCase{"ColumnsAlone", {"-K"}, CM::Local, 3},
        OptionCase{"ColumnsZero", {"-K0"}, CM::Local, 3},
        OptionCase{"ColumnsFour", {"-K4"}, CM::Local, 4},
        OptionCase{"ColumnsSixLowerCase", {"-k6"}, CM::Local, 6},
        OptionCase{"ColumnsSeven", {"-K7"}, CM::Local, 7},
        OptionCase{"ColumnsEight", {"-K8"}, CM::Local, 8},
        OptionCase{"ColumnsNineClamped", {"-K9"}, CM::Local, 8},
        OptionCase{"ColumnsOnlyFirstDigit", {"-K12"}, CM::Local, 3},
        OptionCase{"ColumnsNotADigit", {"-Kx"}, CM::Local, 3},
        OptionCase{"ColumnsLastWins", {"-K7", "-K3"}, CM::Local, 3},
        OptionCase{"ColumnsLoweredToTheAreas",
                   {"-K8", "-Ac:\\other"},
                   CM::Local,
                   2,
                   false,
                   "",
                   "C:\\OTHER\\AREA.DAT",
                   2},
        OptionCase{"DefaultColumnsLoweredToOneArea",
                   {"-Ac:\\odd.dat"},
                   CM::Local,
                   1,
                   false,
                   "",
                   "C:\\ODD.DAT",
                   1},
        OptionCase{"AreaDatDirectoryWithBackslash",
                   {"-AC:\\OTHER\\"},
                   CM::Local,
                   2,
                   false,
                   "",
                   "C:\\OTHER\\AREA.DAT",
                   2},
        OptionCase{"AreaDatHostDirectory",
                   {"-a<ROOT>/other"},
                   CM::Local,
                   2,
                   false,
                   "",
                   "<ROOT>/OTHER\\AREA.DAT",
                   2},
        OptionCase{"AreaDatHostDirectoryWithSlash",
                   {"-A<ROOT>/other/"},
                   CM::Local,
                   2,
                   false,
                   "",
                   "<ROOT>/OTHER/AREA.DAT",
                   2},
        OptionCase{"AreaDatLastWins",
                   {"-Ac:\\odd.dat", "-Ac:\\other"},
                   CM::Local,
                   2,
                   false,
                   "",
                   "C:\\OTHER\\AREA.DAT",
                   2},
        OptionCase{"PathAppendsBackslash", {"-Pc:\\a1"}, CM::Local, 5, true, "C:\\A1\\"},
        OptionCase{"PathWithBackslash", {"-pC:\\A1\\"}, CM::Local, 5, true, "C:\\A1\\"},
        OptionCase{"PathHostDirectory", {"-P<ROOT>/a2/"}, CM::Local, 5, true, "<ROOT>/A2/"},
        OptionCase{"PathAloneIsTheCurrentDirectory", {"-P"}, CM::Local, 5, true, ""},
        OptionCase{"PathLastWins", {"-Pc:\\a1", "-Pc:\\a2"}, CM::Local, 5, true, "C:\\A2\\"},
        OptionCase{"Everything",
                   {"-c9", "-k4", "-pc:\\a3", "-ac:\\other\\area.dat"},
                   CM::AnsiStdout,
                   2,
                   true,
                   "C:\\A3\\",
                   "C:\\OTHER\\AREA.DAT",
                   2}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// -K as the sysop sees it: the first menu has as many columns as asked for,
// fewer areas lower the count, and each column is as wide as the count asked
// for gives.
// -P upper-cases what it is given, but of two directories whose names differ
// only in case, the one spelt as typed is the area.
TEST_F(StartUpTest, ThePathSpeltAsTypedWinsOverItsTwin) {
  // Both twins hold a file, since -P refuses a directory without one; the different names tell
  // them apart.
  fixture::makeFile(root() / "twin" / "files", {"LOWER.ZIP", 1});
  fixture::makeFile(root() / "twin" / "FILES", {"UPPER.ZIP", 1});
  const std::string upperRoot = UpperCase(root().string());
  // "files" matches a twin exactly and keeps its small letters, while "Files" matches neither and
  // falls back to the upper-cased FILES. The parent is written /TWIN in each case although it is
  // twin on disk, so the path still has to be looked up regardless of case.
  for (const auto& [typed, areaPath, hostDir] : {std::tuple{"files", "/TWIN/files\\", "files"},
                                                 std::tuple{"FILES", "/TWIN/FILES\\", "FILES"},
                                                 std::tuple{"Files", "/TWIN/FILES\\", "FILES"}}) {
    const Outcome outcome = run({"-P" + root().string() + "/twin/" + typed});
    ASSERT_TRUE(outcome.result) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.result->areaPath, upperRoot + areaPath);
    // The text of the path does not show which twin it leads to, so it is opened and the host's
    // own spelling is compared.
    const auto opened = platform_.openDirectory(outcome.result->areaPath);
    ASSERT_TRUE(opened) << typed;
    EXPECT_EQ(opened->hostPath(), (root() / "twin" / hostDir).string()) << typed;
  }
}

// Follows the columns from the command line to the drawn menu. The areas fill a row before the
// next begins: with the default of 5 columns A1 to A5 stand on row 1 and row 2 starts with A6;
// with -K, 3 columns, it starts with A4.
TEST_F(StartUpTest, TheMenuHasTheColumnsAndTheWidthsDashKAsksFor) {
  struct Case {
    std::vector<std::string> parameters;
    int width;
    std::string secondRow;  // the start of row 2
  };
  const Case cases[] = {
      {{}, 16, " A6"},
      {{"-K"}, 25, " A4"},
      {{"-K4"}, 20, " A5"},
      {{"-k6"}, 14, " A7"},
      {{"-K7"}, 12, " A8"},
      {{"-K8"}, 10, " A9"},
      {{"-K8", "-Ac:\\other"}, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parameters));
    const Outcome outcome = run(c.parameters);
    ASSERT_TRUE(outcome.result) << outcome.out;
    // One Enter takes the area under the cursor and lets SelectArea return; the menu is then still
    // on the console's screen to be read.
    testing::ScriptedKeyboard keyboard("<enter>");
    LocalConsole console(keyboard);
    Context ctx(platform_, console);
    // What start-up decided reaches the menu through these two copies. With -K8 and two areas
    // settings.columns is lowered to 2, yet the width of 10 that eight columns give has to
    // survive.
    ctx.settings = outcome.result->settings;
    ctx.areas = outcome.result->areas;
    DrawFrame(console);
    SelectArea({console, platform_, ctx.areas, ctx.settings, ctx.list});
    const std::string firstRow = console.screen().rowText(1);
    EXPECT_EQ(firstRow.substr(0, 3), ">A1");
    // The second area starts one column width into the row: at a width of 16, characters 16 to 18
    // are " A2". The blank stands where the first area has its '>' cursor.
    EXPECT_EQ(firstRow.substr(static_cast<std::size_t>(c.width), 3), " A2");
    EXPECT_TRUE(console.screen().rowText(2).starts_with(c.secondRow))
        << console.screen().rowText(2);
  }
}

// A command line that has to end start-up, with the message it leaves on standard output.
struct FailureCase {
  const char* name;
  std::vector<std::string> parameters;
  std::string message;  // the lines after the banner, without the last line end
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class StartUpFailureTest : public StartUpTest, public ::testing::WithParamInterface<FailureCase> {};

// exitStatus is an optional, and an empty one is unequal to 1, so a start-up that wrongly succeeds
// fails here too.
TEST_P(StartUpFailureTest, WritesItsLinesAfterTheBannerAndEndsWithStatusOne) {
  const Outcome outcome = run(GetParam().parameters);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, kBannerLines + GetParam().message + "\n");
  EXPECT_EQ(outcome.err, "");
}

// With its closing backslash the path comes to 81 characters. No such directory exists, and the
// messages have to name it whole rather than cut it.
const std::string k80(77, 'L');  // with "C:\" a path of 80 characters
// What follows an error about a path on a drive without a directory.
const std::string kQUnmapped =
    "\ndrive Q: is not mapped: set PYX_DRIVE_Q or add it to ~/.config/pyx/drives";

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailureTest,
    ::testing::Values(
        FailureCase{"AreaDatNowhere", {"-Ac:\\nowhere"}, "AREA.DAT not found in C:\\NOWHERE\\ !"},
        FailureCase{"AreaDatNotInDirectory", {"-ac:\\a1"}, "AREA.DAT not found in C:\\A1\\ !"},
        FailureCase{"AreaDatNotInDirectoryWithBackslash",
                    {"-Ac:\\a1\\"},
                    "AREA.DAT not found in C:\\A1\\ !"},
        FailureCase{
            "AreaDatUnmappedDrive", {"-Aq:\\"}, "AREA.DAT not found in Q:\\ !" + kQUnmapped},
        FailureCase{"AreaDatDirectoryTooLongForTheName",
                    {"-Ac:\\" + k80},
                    "AREA.DAT not found in C:\\" + UpperCase(k80) + "\\ !"},
        FailureCase{"AreaDatEmptyValue", {"-A"}, " not found!"},
        FailureCase{"AreaDatEmptyValueLastWins", {"-Ac:\\other", "-a"}, " not found!"},
        // NOAREA.DAT names a missing directory on C: and one on Q:.
        FailureCase{"NoUsableArea", {"-Ac:\\noarea.dat"}, "No areas found!" + kQUnmapped},
        FailureCase{"PathStillNeedsAnArea",
                    {"-Pc:\\a1", "-Ac:\\noarea.dat"},
                    "No areas found!" + kQUnmapped},
        FailureCase{"PathMissing", {"-Pc:\\nope"}, "Directory C:\\NOPE\\ not found!"},
        FailureCase{
            "PathWithoutOrdinaryFiles", {"-pc:\\subsonly"}, "Directory C:\\SUBSONLY\\ not found!"},
        FailureCase{
            "PathUnmappedDrive", {"-Pq:\\files"}, "Directory Q:\\FILES\\ not found!" + kQUnmapped},
        FailureCase{"PathTooLongForItsBackslash",
                    {"-Pc:\\" + k80},
                    "Directory C:\\" + UpperCase(k80) + "\\ not found!"},
        FailureCase{
            "FirstErrorEnds", {"-Pc:\\nope", "-Ac:\\nowhere"}, "Directory C:\\NOPE\\ not found!"},
        FailureCase{"ErrorsInParameterOrder",
                    {"-Ac:\\nowhere", "-Pc:\\nope"},
                    "AREA.DAT not found in C:\\NOWHERE\\ !"},
        FailureCase{"SizeNarrowerThan80",
                    {"--size=79x25"},
                    "Screen size 79x25 not understood: --size=<columns>x<rows>, at least 80x25"},
        FailureCase{"SizeLowerThan25",
                    {"--size=200x24"},
                    "Screen size 200x24 not understood: --size=<columns>x<rows>, at least 80x25"},
        FailureCase{"SizeWithoutRows",
                    {"--size=120"},
                    "Screen size 120 not understood: --size=<columns>x<rows>, at least 80x25"},
        FailureCase{"SizeNotDigits",
                    {"--size=80x2a"},
                    "Screen size 80x2a not understood: --size=<columns>x<rows>, at least 80x25"},
        FailureCase{"SizeBeyondAnyTerminal",
                    {"--size=1000x40"},
                    "Screen size 1000x40 not understood: --size=<columns>x<rows>, at least 80x25"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// --size keeps the local screen at a size; without it the screen takes the
// terminal's.
TEST_F(StartUpTest, SizeSetsTheLocalScreensSize) {
  // Zero in both numbers means that no size was asked for.
  struct Case {
    std::vector<std::string> parameters;
    int columns;
    int rows;
  };
  // 80x25 is the smallest size taken, a capital X separates as well as a small one, and of two
  // sizes the last counts: 200x60 then 100x30 gives 100 by 30.
  for (const Case& c : {Case{{}, 0, 0}, Case{{"-K4"}, 0, 0}, Case{{"--size=80x25"}, 80, 25},
                        Case{{"--size=132X43", "-C0"}, 132, 43},
                        Case{{"--size=200x60", "--size=100x30"}, 100, 30}}) {
    SCOPED_TRACE(::testing::PrintToString(c.parameters));
    const Outcome outcome = run(c.parameters);
    ASSERT_TRUE(outcome.result) << outcome.out;
    EXPECT_EQ(outcome.result->settings.screenColumns, c.columns);
    EXPECT_EQ(outcome.result->settings.screenRows, c.rows);
  }
}

// With a single place to search, the message is one line naming the full path. The list of places
// searched is added when there are several, as SetupFilesComeFromTheFirstDirectoryThatHoldsEach
// shows.
TEST_F(StartUpTest, MissingAreaDatInTheProgramDirectoryIsNamed) {
  fs::remove(root() / "PROG" / "AREA.DAT");
  for (const auto& parameters : std::vector<std::vector<std::string>>{{}, {"-K4", "-C9"}}) {
    const Outcome outcome = run(parameters);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.out, kBannerLines + programAreaDat() + " not found!\n");
  }
}

TEST_F(StartUpTest, Utf8IsAskedForByItsWholeWord) {
  struct Case {
    std::vector<std::string> parameters;
    AnsiCharset charset;
  };
  // --utf8 may stand before or after -C. Unlike -c9, which works in small letters, it has to match
  // exactly: --UTF8, --utf-8 and --utf8x leave the character set at Cp437 and are passed over
  // without a message.
  const std::vector<Case> cases{
      {{"-C9"}, AnsiCharset::Cp437},
      {{"-C9", "--utf8"}, AnsiCharset::Utf8},
      {{"--utf8", "-C1"}, AnsiCharset::Utf8},
      {{"-C9", "--UTF8", "--utf-8", "--utf8x"}, AnsiCharset::Cp437},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.parameters);
    ASSERT_TRUE(outcome.result) << outcome.out;
    EXPECT_EQ(outcome.result->settings.ansiCharset, c.charset) << c.parameters.back();
    EXPECT_EQ(outcome.out, kBannerLines) << "no message about it";
  }
}

// Installed, the program's directory holds no setup: the user's and the
// system's directories do, each file taken from the first that holds it.
TEST_F(StartUpTest, SetupFilesComeFromTheFirstDirectoryThatHoldsEach) {
  const fs::path user = root() / "home" / "pyx";
  const fs::path system = root() / "etc" / "pyx";
  // The program's directory is searched first, so its AREA.DAT has to go before the other places
  // get their turn.
  fs::remove(root() / "PROG" / "AREA.DAT");
  // The small letters are deliberate: the file is found in either case and reported as it is spelt
  // on disk. Two areas here against one in the system's file tell which was read.
  fixture::writeAreaDat(user / "area.dat", {"C:\\A1\\", "C:\\A2\\"});
  fixture::writeAreaDat(system / "AREA.DAT", {"C:\\A3\\"});
  // Just the system's directory gets a skip list, so the two files have to come from different
  // places: a search that settled on one directory for both would fail.
  fixture::writeSkipList(system, {"FILE1"});
  for (const fs::path& made :
       {user, user / "area.dat", system, system / "AREA.DAT", system / "PYX-SKIP.LST"}) {
    // Directories and files alike are restricted, as a file that others may write to would be
    // ignored with a warning and the search would move on.
    fixture::onlyOwnerWrites(made);
  }
  // The order is the priority. Each place ends in a slash, the form in which skipListDir is
  // returned below.
  search_.places = {programDir_, user.string() + "/", system.string() + "/"};

  const Outcome outcome = run({});
  ASSERT_TRUE(outcome.result) << outcome.out;
  EXPECT_EQ(outcome.result->settings.areaDatPath, (user / "area.dat").string());
  EXPECT_EQ(outcome.result->areas.count(), 2u);
  EXPECT_EQ(outcome.result->settings.skipListDir, system.string() + "/");
  EXPECT_EQ(outcome.err, "");

  const Outcome named = run({"-Ac:\\other"});
  ASSERT_TRUE(named.result) << named.out;
  EXPECT_EQ(named.result->settings.areaDatPath, "C:\\OTHER\\AREA.DAT") << "-A still names it";

  // Found nowhere: the message says where it was looked for.
  fs::remove(user / "area.dat");
  fs::remove(system / "AREA.DAT");
  fs::remove(system / "PYX-SKIP.LST");
  // The first line names the program's directory; the second lists the three places in search
  // order, joined by a comma and a final "and".
  const Outcome missing = run({"-K4"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.out, kBannerLines + programAreaDat() +
                             " not found!\nAREA.DAT is looked for in " + programDir_ + ", " +
                             user.string() + "/ and " + system.string() +
                             "/; -A names it anywhere\n");
}

TEST_F(StartUpTest, AnAreaDatOthersMayWriteIsPassedOverWithAWarning) {
  // Mode 0666 lets group and others write, undoing what the fixture's constructor set for this
  // file alone.
  fs::permissions(root() / "PROG" / "AREA.DAT", fs::perms(0666));
  const fs::path user = root() / "home" / "pyx";
  fixture::writeAreaDat(user / "AREA.DAT", {"C:\\A1\\"});
  fixture::onlyOwnerWrites(user);
  fixture::onlyOwnerWrites(user / "AREA.DAT");
  search_.places = {programDir_, user.string() + "/"};
  // The doubtful file does not end start-up: a warning goes to standard error and the next place
  // supplies AREA.DAT.
  const Outcome outcome = run({});
  ASSERT_TRUE(outcome.result) << outcome.out;
  EXPECT_EQ(outcome.result->settings.areaDatPath, (user / "AREA.DAT").string());
  EXPECT_EQ(outcome.err, "pyx: ignoring " + programAreaDat() + ": others may write to it\n");
  EXPECT_EQ(outcome.result->settings.skipListDir, "") << "no PYX-SKIP.LST anywhere";
}

// Without the drives file the ports are not known either: its error comes
// before any option is acted on.
TEST_F(StartUpTest, ADrivesFileThatCannotBeReadEndsStartUpAfterTheBanner) {
  const std::string line = "/etc/pyx/drives, line 2: cannot read \"C /srv\": the form";
  // The error is handed to startUp with the search, as found beforehand; startUp decides when to
  // report it.
  search_.drivesError = StartUpError{line};
  // Either option would leave a trace if it were acted on: -C1 an entry in comOpens, the missing
  // path a message naming C:\NOPE\.
  const Outcome outcome = run({"-C1", "-Pc:\\nope"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, kBannerLines + line + "\n");
  EXPECT_TRUE(outcome.comOpens.empty());
  EXPECT_EQ(run({"--help"}).exitStatus, 0) << "the usage is shown all the same";
}

// A command line with the ports it opens and the mode it ends in. The two are kept apart because a
// port can be opened and then not be the console.
struct ComCase {
  const char* name;
  std::vector<std::string> parameters;
  std::vector<int> ports;  // opened in this order
  ConsoleMode mode;
  friend void PrintTo(const ComCase& c, std::ostream* out) { *out << c.name; }
};

class StartUpComTest : public StartUpTest, public ::testing::WithParamInterface<ComCase> {};

TEST_P(StartUpComTest, OpensThePortsAfterTheBanner) {
  const Outcome outcome = run(GetParam().parameters);
  ASSERT_TRUE(outcome.result) << outcome.out << outcome.err;
  std::vector<ComOpen> expected;
  // Each port is expected to be opened when exactly the banner has been written, so output between
  // two openings would fail the comparison too.
  for (const int port : GetParam().ports) expected.push_back({port, kBannerLines.size()});
  EXPECT_EQ(outcome.comOpens, expected);
  EXPECT_EQ(outcome.result->settings.consoleMode, GetParam().mode);
}

// Ports are opened as their options are met, not once the final mode is known: -C1 -C2 opens both
// and ends on Com2, and -C2 -C0 opens port 2 though the mode ends as Local. -C91 opens none, for
// the 9 decides and the 1 after it is not read.
INSTANTIATE_TEST_SUITE_P(
    Ports, StartUpComTest,
    ::testing::Values(ComCase{"Com1", {"-C1"}, {1}, CM::Com1},
                      ComCase{"Com2LowerCase", {"-c2"}, {2}, CM::Com2},
                      ComCase{"BothInOrder", {"-C1", "-C2"}, {1, 2}, CM::Com2},
                      ComCase{"OtherCharacterKeepsThePort", {"-C1", "-C5"}, {1}, CM::Com1},
                      ComCase{"LocalAfterwards", {"-C2", "-C0"}, {2}, CM::Local},
                      ComCase{"NotForOtherDigits", {"-C3", "-C91"}, {}, CM::AnsiStdout}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The opener's text goes to standard error with a line end, leaving just the banner on standard
// output. The missing path that follows is not reported, as the run has already ended.
TEST_F(StartUpTest, PortThatCannotBeOpenedEndsWithItsReasonOnStandardError) {
  const Outcome outcome = run({"-C2", "-Pc:\\nope"}, "Cannot open Com2 (/dev/x): denied");
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, kBannerLines);
  EXPECT_EQ(outcome.err, "Cannot open Com2 (/dev/x): denied\n");
}

TEST_F(StartUpTest, HelpAndVersionComeBeforeAnythingElse) {
  // Help is given last, behind a port and a bad -A, and still wins: the status is 0 and no port is
  // opened.
  const Outcome help = run({"-C1", "-Ac:\\nowhere", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.comOpens.empty());
  // The first 65 characters of the banner are the whole of what --version prints; the usage text
  // begins with the same ones.
  EXPECT_TRUE(help.out.starts_with(std::string(kBannerLines.substr(0, 65)) + "\nUsage: pyx"))
      << help.out;
  for (const char* option : {"-A", "-C", "-K", "-P", "--utf8", "PYX_DRIVE_", "PYX_COM1"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The Linux habits ask for the same text.
  for (const char* asked : {"-h", "-H", "-?"}) {
    const Outcome same = run({"-Ac:\\nowhere", asked});
    EXPECT_EQ(same.exitStatus, 0) << asked;
    EXPECT_EQ(same.out, help.out) << asked;
  }

  // With --version ahead of --help the version alone is printed, without the usage and without an
  // error for the missing path.
  const Outcome version = run({"--version", "--help", "-Pc:\\nope"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, kBannerLines.substr(0, 65));
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace pyx
