/*
 * Turns a port number into a device path, opens that device once and lays the one descriptor over
 * both standard input and output, handing a failure back as text and success as nothing.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pyx {

std::string comDevicePath(int port, const EnvironmentLookup& environment) {
  const std::string number = std::to_string(port);
  if (auto named = environment("PYX_COM" + number); named && !named->empty()) return *named;
  return "/dev/ttyS" + std::to_string(port - 1);
}

std::optional<std::string> reopenStandardStreams(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return std::string(std::strerror(errno));
  std::fflush(stdout);
  std::optional<std::string> failure;
  for (const int target : {STDIN_FILENO, STDOUT_FILENO}) {
    if (fd != target && ::dup2(fd, target) < 0) {
      failure = std::string(std::strerror(errno));
      break;
    }
  }
  // open takes the lowest free number, so where a standard stream was closed on entry fd may
  // itself be 0 or 1 and has to stay open; any other, say 5, is spare once duplicated.
  if (fd != STDIN_FILENO && fd != STDOUT_FILENO) ::close(fd);
  return failure;
}

std::optional<std::string> openComPort(int port, const EnvironmentLookup& environment) {
  const std::string device = comDevicePath(port, environment);
  if (auto reason = reopenStandardStreams(device)) {
    return "Cannot open Com" + std::to_string(port) + " (" + device + "): " + *reason;
  }
  return std::nullopt;
}

}  // namespace pyx
