// An archive as a caller uploads it: any bytes, read for its FILE_ID.DIZ and
// turned into lines of FILES.BBS. Nothing may crash, hang or take more than
// the reader's limits, and the lines must be ones PYX can carry.
#include <chrono>
#include <cstdint>
#include <string>

#include "MemoryFile.h"
#include "batch/DizLines.h"
#include "batch/DizReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  pyx::fuzz::MemoryFile file(bytes);
  pyx::DizLimits limits;
  // Each run is one input among millions: a second is already a hang.
  limits.time = std::chrono::milliseconds(1000);
  const pyx::DizResult result = pyx::readDiz(file, limits);
  if (result.text.size() > limits.dizBytes) __builtin_trap();
  if (result.status != pyx::DizStatus::Found && !result.text.empty()) __builtin_trap();
  const auto lines = pyx::dizListLines("FUZZ.ZIP", result.text);
  if (lines.empty() || lines.size() > pyx::kMaxDizLines) __builtin_trap();
  // What the load reads back whole: the name, its blank and 144 characters;
  // a continuation line of 144 in all.
  if (lines.front().size() > 8 + 1 + 144) __builtin_trap();
  for (const std::string& line : lines) {
    if (&line != &lines.front() && line.size() > 144) __builtin_trap();
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) __builtin_trap();
    }
  }
  return 0;
}
