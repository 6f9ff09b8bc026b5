// pyx on a platform whose drives all report the same free space, for the
// pseudo-terminal tests of a disk without room for a transfer:
//
//   pyx-free-space BYTES [pyx arguments]
//
// Everything else (paths, files, copies, the terminal) is the real platform,
// as in pyx itself.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Program.h"
#include "platform/DriveMap.h"
#include "platform/LinuxPlatform.h"

namespace {

class FixedSpacePlatform final : public pyx::LinuxPlatform {
 public:
  FixedSpacePlatform(pyx::DriveMap drives, std::int64_t bytes)
      : LinuxPlatform(std::move(drives)), bytes_(bytes) {}
  std::optional<std::int64_t> freeSpace(const pyx::Directory& /*directory*/) override {
    return bytes_;
  }

 private:
  std::int64_t bytes_;
};

}  // namespace

int main(int argc, char** argv) {
  std::int64_t bytes = 0;
  try {
    if (argc < 2) throw std::invalid_argument("no byte count");
    bytes = std::stoll(argv[1]);
  } catch (const std::exception&) {
    std::fprintf(stderr, "usage: pyx-free-space BYTES [pyx arguments]\n");
    return 2;
  }
  const pyx::ProgramSetup setup = pyx::findProgramSetup();
  FixedSpacePlatform platform(pyx::DriveMap::fromEnvironment(setup.environment), bytes);
  // pyx's own arguments, after its name.
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  return pyx::runProgram(static_cast<int>(arguments.size()), arguments.data(), platform, setup);
}
