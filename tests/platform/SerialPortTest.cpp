/*
 * Checks how a Com port number becomes a device path and how the standard streams are moved onto
 * that device. comDevicePath and openComPort take the environment as a function, so the cases need
 * not touch the real one. reopenStandardStreams gives back a reason when it fails and nothing when
 * it succeeds. Success replaces the streams of the whole process, so that case runs in a forked
 * child.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

namespace pyx {
namespace {

struct DeviceCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int port;
  std::map<std::string, std::string> environment;
  std::string device;
  friend void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }
};

class ComDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ComDeviceTest, NamedByTheEnvironmentOrTheFirstSerialPorts) {
  const auto& environment = GetParam().environment;
  const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(comDevicePath(GetParam().port, lookup), GetParam().device);
}

// Without a variable the device number is one less than the port, so Com1 is ttyS0. A port looks
// at its own variable alone.
INSTANTIATE_TEST_SUITE_P(
    Devices, ComDeviceTest,
    ::testing::Values(DeviceCase{"Com1Default", 1, {}, "/dev/ttyS0"},
                      DeviceCase{"Com2Default", 2, {}, "/dev/ttyS1"},
                      DeviceCase{"Com1Named", 1, {{"PYX_COM1", "/dev/pts/7"}}, "/dev/pts/7"},
                      DeviceCase{"Com2Named", 2, {{"PYX_COM2", "/dev/ttyUSB0"}}, "/dev/ttyUSB0"},
                      DeviceCase{
                          "OtherPortsVariableIgnored", 1, {{"PYX_COM2", "/x"}}, "/dev/ttyS0"},
                      DeviceCase{"EmptyMeansUnset", 2, {{"PYX_COM2", ""}}, "/dev/ttyS1"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SerialPortTest, DeviceThatCannotBeOpenedLeavesTheStandardStreamsAlone) {
  struct stat before {};
  // Device and inode together identify the open file, so equal values afterwards show that
  // descriptor 1 was not replaced.
  ASSERT_EQ(fstat(STDOUT_FILENO, &before), 0);
  const auto reason = reopenStandardStreams("/nonexistent-pyx/ttyS9");
  ASSERT_TRUE(reason);
  EXPECT_EQ(*reason, "No such file or directory");
  struct stat after {};
  ASSERT_EQ(fstat(STDOUT_FILENO, &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_dev, after.st_dev);

  const auto message =
      openComPort(2, [](const std::string&) { return std::string("/nonexistent-pyx/ttyS9"); });
  EXPECT_EQ(message, "Cannot open Com2 (/nonexistent-pyx/ttyS9): No such file or directory");
}

TEST(SerialPortTest, StandardInputAndOutputGoThroughTheDevice) {
  // A pseudo-terminal stands in for the serial line: what the far end types
  // reaches the standard input, and the standard output reaches the far end.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  // The other side cannot be opened until it has been unlocked.
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  // Kept open here so that the far end sees no hang-up when the child ends.
  const int slave = open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  // Sent before the fork, so the input is already waiting. The newline matters: a terminal in its
  // default line mode hands over whole lines.
  ASSERT_EQ(write(master, "key\n", 4), 4);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it neither runs the test program's cleanup nor flushes
  // copied output buffers. Each exit code from 2 to 4 names the step that failed.
  if (child == 0) {
    if (reopenStandardStreams(device)) _exit(2);
    char typed[16] = {};
    const ssize_t got = read(STDIN_FILENO, typed, sizeof typed - 1);
    if (got <= 0) _exit(3);
    const std::string reply = "got " + std::string(typed, static_cast<std::size_t>(got));
    if (write(STDOUT_FILENO, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) {
      _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  // Once the child has ended, its output is waiting to be read.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::string received;
  // With slave still open, a blocking read would wait forever after the last byte; this way it
  // returns -1 and the loop ends.
  fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[256];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(n));
  }
  // Searched for, not compared whole, as the terminal may also echo the typed line and change line
  // ends.
  EXPECT_NE(received.find("got key"), std::string::npos) << received;
  close(slave);
  close(master);
}

}  // namespace
}  // namespace pyx
