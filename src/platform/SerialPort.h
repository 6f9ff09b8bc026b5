#pragma once

#include <optional>
#include <string>

#include "platform/Environment.h"

namespace pyx {

// The host device behind "Com1" (port 1) or "Com2" (port 2): the one named by
// PYX_COM1 or PYX_COM2 when set and not empty, else /dev/ttyS0 or /dev/ttyS1.
// Tests point them at a pseudo-terminal or a plain file.
std::string comDevicePath(int port, const EnvironmentLookup& environment);

// Opens the device for reading and writing, without making it the controlling
// terminal and without changing its line settings, and puts it in place of the
// standard input and output. Whatever was written to the standard output before
// is flushed to the old one first. Returns the reason when the device cannot be
// opened; the standard streams are then left as they were.
std::optional<std::string> reopenStandardStreams(const std::string& device);

// Both of the above: re-opens the standard streams on "Com1" or "Com2". The
// reason on failure names the port and the device.
std::optional<std::string> openComPort(int port, const EnvironmentLookup& environment);

}  // namespace pyx
