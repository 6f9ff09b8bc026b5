// The drives file: its lines as the variables they stand for, the variables
// of the environment winning over them, and the lines it cannot read.
#include "platform/DrivesFile.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "platform/DriveMap.h"
#include "platform/ProcessExit.h"
#include "platform/SerialPort.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using Mapped = std::map<std::string, std::string>;

TEST(DrivesFile, ReadsDrivesAndPortsWithCommentsAndBlankLines) {
  // The second C: line replaces the first. A '#' starts a comment at the beginning of a line or
  // after a blank, so "/srv/#e" stays whole while "/srv/cd rom" loses its comment and the blanks
  // before it. Lower-case "d" and "com2" give the same variables as capitals would, and the last
  // line needs no line end.
  const std::string text =
      "# the BBS\n"
      "C: /srv/bbs\n"
      "\n"
      "  d:/srv/cd rom   # a blank and a '#' inside a path stay\r\n"
      "E:\t/srv/#e\n"
      "COM1: /dev/ttyUSB0\n"
      "com2:/dev/pts/3\n"
      "C: /srv/bbs2\n"
      "   # last";
  EXPECT_EQ(readDrivesFile(text, "drives"), (Mapped{{"PYX_DRIVE_C", "/srv/bbs2"},
                                                    {"PYX_DRIVE_D", "/srv/cd rom"},
                                                    {"PYX_DRIVE_E", "/srv/#e"},
                                                    {"PYX_COM1", "/dev/ttyUSB0"},
                                                    {"PYX_COM2", "/dev/pts/3"}}));
  // An empty file is no error; it simply maps nothing.
  EXPECT_EQ(readDrivesFile("", "drives"), Mapped{});
}

TEST(DrivesFile, ALineItCannotReadNamesTheFileAndTheLine) {
  const std::string form =
      "a line maps a drive or a port, as \"C: /srv/bbs\" or \"COM1: /dev/ttyUSB0\"";
  struct Case {
    std::string line;
    std::string message;
  };
  // Two kinds of message are told apart: a line whose left side is no drive letter or known port,
  // or that has no path, gets the general form, while a well-formed line with a path that is not
  // absolute gets the reason about the slash. The line is quoted without its comment, so "C:   #
  // nothing" is reported as "C:".
  const std::vector<Case> cases{
      {"C /srv/bbs", "cannot read \"C /srv/bbs\": " + form},
      {"CD: /srv/bbs", "cannot read \"CD: /srv/bbs\": " + form},
      {"COM3: /dev/ttyS2", "cannot read \"COM3: /dev/ttyS2\": " + form},
      {"1: /srv", "cannot read \"1: /srv\": " + form},
      {"C:", "cannot read \"C:\": " + form},
      {"C:   # nothing", "cannot read \"C:\": " + form},
      {"C: srv/bbs", "cannot read \"C: srv/bbs\": the host path must begin with /"},
      {"C: C:\\BBS", "cannot read \"C: C:\\BBS\": the host path must begin with /"},
  };
  for (const Case& c : cases) {
    try {
      // The bad line stands third, after a comment and a good line. Comments therefore count
      // towards the line number, and one bad line fails the whole file.
      readDrivesFile("# drives\nD: /srv/d\n" + c.line + "\nE: /srv/e\n", "/etc/pyx/drives");
      // Reached when nothing was thrown; without it a line that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.line << " was read";
    } catch (const StartUpError& error) {
      EXPECT_EQ(error.message, "/etc/pyx/drives, line 3: " + c.message);
    }
  }
}

// The lines stand for the variables, and a variable that is set wins over its
// line: drive letters and ports alike.
TEST(DrivesFile, TheEnvironmentWinsOverItsLines) {
  fixture::TempDir dir;
  const fs::path file = dir.path() / "drives";
  fixture::writeBytes(file, "C: /srv/c\nD: /srv/d\nE: /srv/e\nCOM1: /dev/ttyUSB0\nCOM2: /dev/x\n");
  // D and COM2 are set here and in the file, E is set but empty, and C and COM1 are in the file
  // alone, so each way of choosing between the two sources occurs.
  const std::map<std::string, std::string> variables{
      {"PYX_DRIVE_D", "/elsewhere/d"}, {"PYX_DRIVE_E", ""}, {"PYX_COM2", "/dev/pts/9"}};
  // Captures the map by reference, so the map has to outlive each lookup made through this
  // function.
  const EnvironmentLookup environment = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  // The combined lookup has the same type as the plain one, so DriveMap and comDevicePath() need
  // not know that a file is involved.
  const EnvironmentLookup both = withDrivesFile(environment, file.string());
  const DriveMap drives = DriveMap::fromEnvironment(both);
  EXPECT_EQ(drives.directoryOf('C'), "/srv/c");
  EXPECT_EQ(drives.directoryOf('D'), "/elsewhere/d");
  EXPECT_EQ(drives.directoryOf('E'), "/srv/e") << "an empty variable counts as unset";
  EXPECT_EQ(drives.directoryOf('F'), std::nullopt);
  EXPECT_EQ(comDevicePath(1, both), "/dev/ttyUSB0");
  EXPECT_EQ(comDevicePath(2, both), "/dev/pts/9");

  try {
    // A file that was named but cannot be opened stops the start instead of counting as empty. The
    // message has the system's reason and no line number.
    withDrivesFile(environment, (dir.path() / "missing").string());
    ADD_FAILURE() << "a drives file that cannot be read was taken";
  } catch (const StartUpError& error) {
    EXPECT_EQ(error.message,
              (dir.path() / "missing").string() + " cannot be read: No such file or directory");
  }
}

}  // namespace
}  // namespace pyx
