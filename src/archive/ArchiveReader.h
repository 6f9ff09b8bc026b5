#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct archive;
struct archive_entry;

namespace pyx {

class InputFile;

// An archive read member by member through libarchive, straight from an open
// file and into memory: nothing is extracted. Every format and decompressor a
// BBS's uploads come in (ZIP, 7z, RAR, LHA/LZH, CAB, tar; gzip, bzip2, xz,
// lzma, lzip, zstd, compress), and only those the library decompresses
// itself: a caller's upload never starts an outside program.
//
// Archives come from callers, so the reading is bounded by its own limits on
// every piece of the file it takes: a compressed stream is given up once it
// has expanded beyond `expandedBytes`, and the whole reading after `time`.
class ArchiveReading {
 public:
  enum class Opened {
    Archive,     // a format the reader knows; members follow
    NotArchive,  // no format bids for the file's first bytes
    Failed,      // the file or its decompression failed before a format was told
  };
  enum class Next { Member, End, Failed };

  ArchiveReading(InputFile& file, std::int64_t expandedBytes, std::chrono::milliseconds time);
  ~ArchiveReading();
  ArchiveReading(const ArchiveReading&) = delete;
  ArchiveReading& operator=(const ArchiveReading&) = delete;

  Opened open();
  // The next member's header; `entry` is the library's until the next call.
  Next next(archive_entry*& entry);
  // Up to `most` bytes of the member the last `next` stood on; nothing when
  // the reading fails.
  std::optional<std::string> readMember(std::size_t most);

  bool overTime() const;
  // The library could not allocate what the archive asks for (a dictionary of
  // gigabytes, a directory of millions of members): too large to read.
  bool outOfMemory() const;
  // The reading was stopped by one of its own limits (time, expansion).
  bool stoppedByLimit() const;
  // Why it failed: the limit that stopped it, or the library's own words.
  std::string reason() const;

  // Given up on the clock, as `reason` words it.
  static constexpr const char* kTooLong = "gave up: reading it takes too long";

 private:
  class Source;
  struct Free {
    void operator()(archive* a) const;
  };

  std::unique_ptr<Source> source_;
  std::unique_ptr<archive, Free> reader_;
};

// A plain file of the archive: not a folder, a link or a device.
bool isRegularMember(archive_entry* entry);

// Fields handed back from a child process (runLimited) as bytes: each a
// length, a colon and the field's bytes, so that any byte may stand in one.
class AnswerWriter {
 public:
  AnswerWriter& field(std::string_view bytes);
  AnswerWriter& number(std::int64_t value);
  std::size_t size() const { return bytes_.size(); }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class AnswerReader {
 public:
  explicit AnswerReader(std::string_view bytes) : rest_(bytes) {}
  std::optional<std::string> field();
  std::optional<std::int64_t> number();
  bool atEnd() const { return rest_.empty(); }
  // A field's text as a number.
  static std::optional<std::int64_t> numberIn(std::string_view text);

 private:
  std::string_view rest_;
};

}  // namespace pyx
