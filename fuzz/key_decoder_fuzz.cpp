// The key decoder on any bytes at any moments: each byte comes with a step of
// the clock, and now and then the wait for the rest of a sequence runs out.
// Every keystroke it gives is one the program can take.
#include <cstdint>

#include "FuzzInput.h"
#include "screen/KeyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pyx::fuzz::FuzzInput input(data, size);
  pyx::KeyDecoder decoder;
  pyx::KeyDecoder::Time now{0};
  while (!input.empty()) {
    const std::uint8_t control = input.byte();
    now += pyx::KeyDecoder::Time{control & 0x3F};
    if ((control & 0xC0) == 0xC0) {
      decoder.expire(now);
    } else {
      decoder.push(input.bytes(1 + (control >> 6)), now);
    }
    while (const auto key = decoder.next()) {
      // An extended key always has its scan code.
      if (key->charCode == 0 && key->scanCode == 0) __builtin_trap();
    }
    if (decoder.pending() && !decoder.timeLeft(now)) __builtin_trap();
  }
  decoder.finish();
  while (decoder.next()) {
  }
  if (decoder.pending()) __builtin_trap();
  return 0;
}
