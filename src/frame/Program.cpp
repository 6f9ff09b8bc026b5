#include "frame/Program.h"

#include <cstdio>

namespace pyx {

int runProgram(int /*argc*/, char** /*argv*/) {
  std::puts("PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager");
  return 0;
}

}  // namespace pyx
