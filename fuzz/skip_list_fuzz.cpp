// PYX-SKIP.LST as it comes, then the skip test on texts made of the same bytes.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One directory serves all runs of the process; each run writes its own list over the last.
  static const pyx::fixture::TempDir root;
  pyx::fuzz::FuzzInput input(data, size);
  // The first byte sets the list's length in steps of 4, so 3 gives up to 12 bytes and 255 up to
  // 1020. What follows feeds the skip test.
  const std::size_t listLength = input.byte() * 4U;
  pyx::fixture::writeBytes(root.path() / "PYX-SKIP.LST", std::string(input.bytes(listLength)));
  pyx::LinuxPlatform platform{pyx::DriveMap{}};
  pyx::SkipList skip;
  skip.load(platform, root.dirText());
  for (const std::string& prefix : skip.prefixes()) {
    if (prefix.size() > pyx::SkipList::kPrefixLength) __builtin_trap();
  }
  while (!input.empty()) (void)skip.acceptLine(input.bytes(input.byte()));
  return 0;
}
