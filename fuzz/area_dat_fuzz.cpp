// AREA.DAT as it comes: any record size, any path bytes. The table is built
// on a platform that reads the host but changes nothing on it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "SandboxPlatform.h"
#include "areas/BuildAreaTable.h"
#include "fixture/FixtureBuilder.h"
#include "platform/ProcessExit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const pyx::fixture::TempDir root;
  const std::filesystem::path file = root.path() / "AREA.DAT";
  pyx::fixture::writeBytes(file, std::string(reinterpret_cast<const char*>(data), size));
  pyx::fuzz::ReadOnlyPlatform platform;
  try {
    const pyx::AreaTable table = pyx::buildAreaTable(platform, file.string());
    for (const pyx::AreaNode& area : table.areas) {
      if (area.path.empty() || area.path.size() > 80) __builtin_trap();
    }
  } catch (const pyx::StartUpError&) {
    // "No areas found!" is an answer like any other.
  }
  return 0;
}
