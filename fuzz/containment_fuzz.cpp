// Names as the fuzzer makes them, of backslashes, slashes, colons, dots,
// "..", long runs and the names of links that lead out, handed to every
// operation of the platform in an area: nothing outside the two areas may be
// read, changed, created or erased, and no directory outside the drive
// opened. The first byte chooses the kernel's openat2 or the fallback without
// it.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "fixture/ContainmentSandbox.h"
#include "platform/LinuxPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const pyx::fixture::ContainmentSandbox sandbox;
  static pyx::LinuxPlatform withOpenat2(sandbox.drives(), {.openat2 = true});
  static pyx::LinuxPlatform withoutOpenat2(sandbox.drives(), {.openat2 = false});
  std::span<const std::uint8_t> bytes(data, size);
  if (bytes.empty()) return 0;
  pyx::LinuxPlatform& platform = (bytes.front() & 1) != 0 ? withOpenat2 : withoutOpenat2;
  const std::string wrong = sandbox.exercise(platform, bytes.subspan(1));
  if (!wrong.empty()) {
    std::fprintf(stderr, "containment broken: %s\n", wrong.c_str());
    __builtin_trap();
  }
  sandbox.resetAreas();
  return 0;
}
