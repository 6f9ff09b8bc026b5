#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Environment.h"
#include "platform/ProcessExit.h"

namespace pyx {

class LinuxPlatform;

// What the program finds of its setup before the platform is made, which
// needs the drives: the setup directories, and the environment with the
// drives file's lines beneath it (or why that file could not be read, which
// start-up then reports).
struct ProgramSetup {
  std::vector<std::string> places;
  EnvironmentLookup environment;
  std::optional<StartUpError> drivesError;
};

// The setup of this process: the directories of setupPlaces(), the drives
// file found there, warnings of files passed over on standard error.
ProgramSetup findProgramSetup();

// The whole program on the real platform and terminal; returns the exit status.
int runProgram(int argc, char** argv);

// The same on the given platform, made with the drives of the setup: one
// whose free space is fixed lets the pseudo-terminal tests show a full disk.
int runProgram(int argc, char** argv, LinuxPlatform& platform, const ProgramSetup& setup);

}  // namespace pyx
