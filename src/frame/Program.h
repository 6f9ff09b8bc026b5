#pragma once

namespace pyx {

class LinuxPlatform;

// The whole program on the real platform and terminal; returns the exit status.
int runProgram(int argc, char** argv);

// The same on the given platform: one whose free space is fixed lets the
// pseudo-terminal tests show a full disk.
int runProgram(int argc, char** argv, LinuxPlatform& platform);

}  // namespace pyx
