#include "batch/DizReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTooLong = "gave up: reading it takes too long";

struct ArchiveFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveFree>;

// Read in small pieces, so that the limits are looked at often even where a
// few bytes expand a long way.
constexpr std::size_t kPiece = std::size_t{32} * 1024;

using SupportFunction = int (*)(archive*);

constexpr std::array<SupportFunction, 7> kFormats{
    &archive_read_support_format_zip, &archive_read_support_format_7zip,
    &archive_read_support_format_rar, &archive_read_support_format_rar5,
    &archive_read_support_format_lha, &archive_read_support_format_cab,
    &archive_read_support_format_tar,
};

// Decompressors the library has built in. Where one is missing the library
// would run an outside program instead; a caller's upload never starts one.
constexpr std::array<SupportFunction, 7> kFilters{
    &archive_read_support_filter_gzip,     &archive_read_support_filter_bzip2,
    &archive_read_support_filter_xz,       &archive_read_support_filter_lzma,
    &archive_read_support_filter_lzip,     &archive_read_support_filter_zstd,
    &archive_read_support_filter_compress,
};

// The reader with every format, and every filter the library decompresses
// itself: a filter that reports it would need a program makes a new reader
// without it.
Reader makeReader() {
  std::array<bool, kFilters.size()> usable{};
  usable.fill(true);
  for (;;) {
    Reader reader(archive_read_new());
    if (!reader) return reader;
    for (const SupportFunction format : kFormats) format(reader.get());
    bool restart = false;
    for (std::size_t i = 0; i < kFilters.size() && !restart; ++i) {
      if (usable[i] && kFilters[i](reader.get()) != ARCHIVE_OK) {
        usable[i] = false;
        restart = true;
      }
    }
    if (!restart) return reader;
  }
}

// The archive as the library reads it: the file in pieces, with the limits
// looked at on every piece.
class Source {
 public:
  Source(InputFile& file, const DizLimits& limits)
      : file_(file), limits_(limits), deadline_(Clock::now() + limits.time), buffer_(kPiece) {}

  bool overTime() const { return Clock::now() > deadline_; }
  // A read was refused: the file failed, or a limit was reached.
  bool failed() const { return !refusal_.empty(); }

  // Why the reading failed: a limit that stopped it, which the library may
  // report in its own words (a member cut short), or what the library says.
  std::string errorOf(archive* a) const {
    if (!refusal_.empty()) return refusal_;
    const char* text = archive_error_string(a);
    return text != nullptr ? text : "unreadable";
  }
  // A compressed stream decompressed beyond the limit: its top filter's
  // position is the decompressed bytes, the bottom's the file's.
  bool overExpanded(archive* a) const {
    return archive_filter_count(a) > 1 && archive_filter_bytes(a, 0) > limits_.expandedBytes;
  }

  static la_ssize_t read(archive* a, void* self, const void** buffer) {
    auto& source = *static_cast<Source*>(self);
    if (source.overTime()) return source.refuse(a, kTooLong);
    if (source.overExpanded(a)) {
      return source.refuse(a, "gave up: it expands beyond " +
                                  std::to_string(source.limits_.expandedBytes) + " bytes");
    }
    const auto got = source.file_.read(source.buffer_);
    if (!got) return source.refuse(a, "the file cannot be read");
    *buffer = source.buffer_.data();
    return static_cast<la_ssize_t>(*got);
  }

  static la_int64_t seek(archive* /*a*/, void* self, la_int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(self);
    InputFile::SeekFrom from = InputFile::SeekFrom::Begin;
    if (whence == SEEK_CUR) from = InputFile::SeekFrom::Here;
    if (whence == SEEK_END) from = InputFile::SeekFrom::End;
    const auto position = source.file_.seek(offset, from);
    return position ? *position : ARCHIVE_FATAL;
  }

 private:
  // The read fails with the reason kept: the library may word the failure
  // its own way (a member cut short) where the reason is ours.
  la_ssize_t refuse(archive* a, std::string reason) {
    refusal_ = std::move(reason);
    archive_set_error(a, EIO, "%s", refusal_.c_str());
    return -1;
  }

  InputFile& file_;
  const DizLimits& limits_;
  Clock::time_point deadline_;
  std::vector<char> buffer_;
  std::string refusal_;
};

DizResult damaged(std::string reason) { return {DizStatus::Damaged, {}, std::move(reason)}; }

// The library's failure: an allocation it could not make is an archive too
// large to read (a dictionary of gigabytes, a directory of millions of
// members); anything else a damaged one.
DizResult failedRead(archive* a, const Source& source) {
  if (!source.failed() && archive_errno(a) == ENOMEM) return {DizStatus::TooLarge, {}, {}};
  return damaged(source.errorOf(a));
}

// The result as the child hands it back: the status, the text's length, the
// text and the reason.
std::string encoded(const DizResult& result) {
  return std::to_string(static_cast<int>(result.status)) + ' ' +
         std::to_string(result.text.size()) + ' ' + result.text + result.reason;
}

std::optional<DizResult> decoded(const std::string& bytes) {
  // Two numbers, each ended by one blank; the text may begin with blanks.
  const std::size_t afterStatus = bytes.find(' ');
  const std::size_t afterLength =
      afterStatus == std::string::npos ? std::string::npos : bytes.find(' ', afterStatus + 1);
  if (afterLength == std::string::npos) return std::nullopt;
  int status = 0;
  std::size_t length = 0;
  const char* end = bytes.data() + afterLength;
  if (std::from_chars(bytes.data(), bytes.data() + afterStatus, status).ptr !=
          bytes.data() + afterStatus ||
      std::from_chars(bytes.data() + afterStatus + 1, end, length).ptr != end) {
    return std::nullopt;
  }
  const std::size_t start = afterLength + 1;
  if (status < 0 || status > static_cast<int>(DizStatus::TooLarge) ||
      length > bytes.size() - start) {
    return std::nullopt;
  }
  return DizResult{static_cast<DizStatus>(status), bytes.substr(start, length),
                   bytes.substr(start + length)};
}

// Up to `most` bytes of the member the reader stands on.
std::optional<std::string> readMember(archive* a, std::size_t most) {
  std::string text;
  std::array<char, 4096> piece{};
  while (text.size() < most) {
    const la_ssize_t got =
        archive_read_data(a, piece.data(), std::min(piece.size(), most - text.size()));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    text.append(piece.data(), static_cast<std::size_t>(got));
  }
  return text;
}

bool isRegularMember(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
}

}  // namespace

int dizRank(std::string_view memberPath) {
  // "./FILE_ID.DIZ" is how tar writes a member of the top level.
  if (memberPath.starts_with("./")) memberPath.remove_prefix(2);
  if (memberPath.find_first_of("/\\") != std::string_view::npos) return 0;
  const std::string upper = UpperCase(memberPath);
  if (upper == "FILE_ID.DIZ") return 2;
  if (upper == "DESC.SDI") return 1;
  return 0;
}

DizResult readDiz(InputFile& file, const DizLimits& limits) {
  const Reader reader = makeReader();
  if (!reader) return damaged("out of memory");
  archive* a = reader.get();
  Source source(file, limits);
  archive_read_set_seek_callback(a, &Source::seek);
  if (archive_read_open2(a, &source, nullptr, &Source::read, nullptr, nullptr) != ARCHIVE_OK) {
    // Opening reads the first bytes to tell the format. No format bidding
    // for them is the library's file-format error, EILSEQ on Linux; anything
    // else (a compressed stream that breaks off, a read that failed) is an
    // archive that cannot be read.
    if (!source.failed() && archive_errno(a) == EILSEQ) {
      return {DizStatus::NotArchive, {}, source.errorOf(a)};
    }
    return failedRead(a, source);
  }
  // DESC.SDI serves only when the archive holds no FILE_ID.DIZ.
  std::optional<std::string> secondBest;
  const auto fallBack = [&](DizResult otherwise) {
    if (secondBest) return DizResult{DizStatus::Found, std::move(*secondBest), {}};
    return otherwise;
  };
  for (std::size_t members = 0;; ++members) {
    if (members >= limits.members) return fallBack(damaged("gave up: too many members"));
    if (source.overTime()) return fallBack(damaged(kTooLong));
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return fallBack(failedRead(a, source));
    const char* path = archive_entry_pathname(entry);
    const int rank = path != nullptr && isRegularMember(entry) ? dizRank(path) : 0;
    if (rank == 0 || (rank == 1 && secondBest)) continue;
    auto text = readMember(a, limits.dizBytes);
    if (!text) return fallBack(failedRead(a, source));
    if (rank == 2) return {DizStatus::Found, std::move(*text), {}};
    secondBest = std::move(text);
  }
  return fallBack({DizStatus::NoDiz, {}, {}});
}

DizResult readDizInChild(InputFile& file, const DizLimits& limits, const ChildLimits& childLimits) {
  const ChildAnswer answer =
      runLimited([&] { return encoded(readDiz(file, limits)); }, childLimits);
  switch (answer.outcome) {
    case ChildOutcome::Answered:
      if (auto result = decoded(answer.bytes)) return std::move(*result);
      break;
    case ChildOutcome::OverLimit:
      return {DizStatus::TooLarge, {}, {}};
    case ChildOutcome::Failed:
      break;
  }
  return damaged("the reader stopped without an answer");
}

}  // namespace pyx
