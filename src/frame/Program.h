#pragma once

namespace pyx {

// The whole program on the real platform and terminal; returns the exit status.
int runProgram(int argc, char** argv);

}  // namespace pyx
