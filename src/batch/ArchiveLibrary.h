#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>
#include <string>

namespace pyx {

// The functions of libarchive that the DIZ reader calls.
struct ArchiveFunctions {
  using Support = int (*)(archive*);

  decltype(&archive_read_new) readNew = nullptr;
  decltype(&archive_read_free) readFree = nullptr;
  decltype(&archive_read_set_seek_callback) readSetSeekCallback = nullptr;
  decltype(&archive_read_open2) readOpen2 = nullptr;
  decltype(&archive_read_next_header) readNextHeader = nullptr;
  decltype(&archive_read_data) readData = nullptr;
  decltype(&archive_errno) errorNumber = nullptr;
  decltype(&archive_error_string) errorString = nullptr;
  decltype(&archive_set_error) setError = nullptr;
  decltype(&archive_filter_count) filterCount = nullptr;
  decltype(&archive_filter_bytes) filterBytes = nullptr;
  decltype(&archive_entry_filetype) entryFiletype = nullptr;
  decltype(&archive_entry_hardlink) entryHardlink = nullptr;
  decltype(&archive_entry_pathname) entryPathname = nullptr;
  // ZIP, 7z, RAR, RAR 5, LHA/LZH, CAB and tar.
  std::array<Support, 7> formats{};
  // The decompressors that the library has built in: gzip, bzip2, xz, lzma,
  // lzip, zstd and compress.
  std::array<Support, 7> filters{};
};

// libarchive, opened by the run that reads archives rather than linked into
// the program: with the libraries it brings in (ICU, libxml2, nettle and five
// compressors) it made every start of PYX, the list screen's too, some
// milliseconds longer for the sake of --adopt-diz alone.
class ArchiveLibrary {
 public:
  // The library the program was built against; null when it cannot be opened
  // or lacks a function, with `error` saying why.
  static std::unique_ptr<const ArchiveLibrary> open(std::string& error);
  // The same for a library file of another name (a test's).
  static std::unique_ptr<const ArchiveLibrary> open(const std::string& fileName,
                                                    std::string& error);

  const ArchiveFunctions& functions() const { return functions_; }

 private:
  struct Close {
    void operator()(void* handle) const;
  };

  std::unique_ptr<void, Close> handle_;
  ArchiveFunctions functions_;
};

}  // namespace pyx
