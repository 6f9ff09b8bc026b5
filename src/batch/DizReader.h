#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/LimitedChild.h"

namespace pyx {

class InputFile;

// What an archive's description member gave.
enum class DizStatus {
  Found,       // `text` holds the member's first bytes
  NoDiz,       // an archive without FILE_ID.DIZ or DESC.SDI at its top level
  NotArchive,  // no format the reader knows
  Damaged,     // truncated, corrupt, encrypted or beyond the limits; `reason` says which
  TooLarge,    // reading it takes more memory or processor time than a child reader has
};

struct DizResult {
  DizStatus status = DizStatus::NoDiz;
  std::string text;
  std::string reason;
};

// What one archive may cost, whatever it holds: archives come from callers of
// the BBS, and a hostile one (a bomb that expands without end, millions of
// members, a description claiming gigabytes) must cost no more than a damaged
// one.
struct DizLimits {
  std::size_t dizBytes = std::size_t{64} * 1024;  // read of the member, at most
  std::size_t members = 100'000;                  // headers looked at
  std::int64_t expandedBytes = std::int64_t{256}
                               << 20;  // decompressed past, in a compressed stream
  std::chrono::milliseconds time{3000};
};

// The description of an archive: FILE_ID.DIZ, or else DESC.SDI, in any case,
// as a member of the archive's top level (a member in a folder, or with ".."
// in its path, is not the archive's description). ZIP, 7z, RAR, LHA/LZH, CAB
// and tar, also compressed with gzip, bzip2, xz, lzma, lzip, zstd or compress.
// Nothing is extracted: only the member's bytes are read, into memory.
DizResult readDiz(InputFile& file, const DizLimits& limits = {});

// readDiz in a child process under `childLimits` (runLimited): what the
// archive's format makes the reader allocate, or spend on the processor
// between two reads of the file, is the child's, and an archive that needs
// more than it may have is TooLarge, at no cost to the program.
DizResult readDizInChild(InputFile& file, const DizLimits& limits = {},
                         const ChildLimits& childLimits = {});

// Whether an archive member's path names the description (see readDiz), and
// which: 2 for FILE_ID.DIZ, 1 for DESC.SDI, 0 for anything else.
int dizRank(std::string_view memberPath);

}  // namespace pyx
