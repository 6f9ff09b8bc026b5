// Writes the demo BBS under the directory named on the command line (see
// fixture/DemoBbs.h).
#include <cstdio>
#include <exception>

#include "fixture/DemoBbs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pyx-demo DIRECTORY\n");
    return 2;
  }
  try {
    pyx::fixture::writeDemoBbs(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pyx-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
