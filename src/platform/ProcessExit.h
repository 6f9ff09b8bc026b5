#pragma once

#include <string>
#include <vector>

namespace pyx {

// Ending the process with a status is a platform service; library code throws
// this instead of calling exit(), so that main restores the terminal and tests
// can watch the status.
struct ProcessExit {
  int status = 0;
};

// The program cannot start. Start-up writes the message as a plain line where
// its messages go (the standard output, or the COM port that replaced it) and
// ends with status 1.
struct StartUpError {
  std::string message;
  // The paths the error is about: where one lies on a drive that is not
  // mapped, a second line says so.
  std::vector<std::string> paths{};
  // A second line the error brings itself.
  std::string note{};
};

// The keyboard input has ended (a closed pipe, a hang-up) or SIGHUP or SIGTERM
// arrived: PYX ends with status 1 and writes nothing.
struct InputEnded {};

}  // namespace pyx
