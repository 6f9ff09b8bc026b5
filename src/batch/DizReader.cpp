#include "batch/DizReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/ArchiveLibrary.h"
#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTooLong = "gave up: reading it takes too long";

using Reader = std::unique_ptr<archive, decltype(ArchiveFunctions::readFree)>;

// Read in small pieces, so that the limits are looked at often even where a
// few bytes expand a long way.
constexpr std::size_t kPiece = std::size_t{32} * 1024;

// The reader with every format, and every filter the library decompresses
// itself: a filter that reports it would need a program makes a new reader
// without it. Where a decompressor is missing the library would run an
// outside program instead; a caller's upload never starts one.
Reader makeReader(const ArchiveFunctions& lib) {
  std::array<bool, std::tuple_size_v<decltype(ArchiveFunctions::filters)>> usable{};
  usable.fill(true);
  for (;;) {
    Reader reader(lib.readNew(), lib.readFree);
    if (!reader) return reader;
    for (const ArchiveFunctions::Support format : lib.formats) format(reader.get());
    bool restart = false;
    for (std::size_t i = 0; i < lib.filters.size() && !restart; ++i) {
      if (usable[i] && lib.filters[i](reader.get()) != ARCHIVE_OK) {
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
  Source(const ArchiveFunctions& lib, InputFile& file, const DizLimits& limits)
      : lib_(lib),
        file_(file),
        limits_(limits),
        deadline_(Clock::now() + limits.time),
        buffer_(kPiece) {}

  bool overTime() const { return Clock::now() > deadline_; }
  // A read was refused: the file failed, or a limit was reached.
  bool failed() const { return !refusal_.empty(); }

  // Why the reading failed: a limit that stopped it, which the library may
  // report in its own words (a member cut short), or what the library says.
  std::string errorOf(archive* a) const {
    if (!refusal_.empty()) return refusal_;
    const char* text = lib_.errorString(a);
    return text != nullptr ? text : "unreadable";
  }
  // A compressed stream decompressed beyond the limit: its top filter's
  // position is the decompressed bytes, the bottom's the file's.
  bool overExpanded(archive* a) const {
    return lib_.filterCount(a) > 1 && lib_.filterBytes(a, 0) > limits_.expandedBytes;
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
    lib_.setError(a, EIO, "%s", refusal_.c_str());
    return -1;
  }

  const ArchiveFunctions& lib_;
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
DizResult failedRead(const ArchiveFunctions& lib, archive* a, const Source& source) {
  if (!source.failed() && lib.errorNumber(a) == ENOMEM) return {DizStatus::TooLarge, {}, {}};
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
std::optional<std::string> readMember(const ArchiveFunctions& lib, archive* a, std::size_t most) {
  std::string text;
  std::array<char, 4096> piece{};
  while (text.size() < most) {
    const la_ssize_t got =
        lib.readData(a, piece.data(), std::min(piece.size(), most - text.size()));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    text.append(piece.data(), static_cast<std::size_t>(got));
  }
  return text;
}

bool isRegularMember(const ArchiveFunctions& lib, archive_entry* entry) {
  return lib.entryFiletype(entry) == AE_IFREG && lib.entryHardlink(entry) == nullptr;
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

DizResult readDiz(const ArchiveLibrary& library, InputFile& file, const DizLimits& limits) {
  const ArchiveFunctions& lib = library.functions();
  const Reader reader = makeReader(lib);
  if (!reader) return damaged("out of memory");
  archive* a = reader.get();
  Source source(lib, file, limits);
  lib.readSetSeekCallback(a, &Source::seek);
  if (lib.readOpen2(a, &source, nullptr, &Source::read, nullptr, nullptr) != ARCHIVE_OK) {
    // Opening reads the first bytes to tell the format. No format bidding
    // for them is the library's file-format error, EILSEQ on Linux; anything
    // else (a compressed stream that breaks off, a read that failed) is an
    // archive that cannot be read.
    if (!source.failed() && lib.errorNumber(a) == EILSEQ) {
      return {DizStatus::NotArchive, {}, source.errorOf(a)};
    }
    return failedRead(lib, a, source);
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
    const int status = lib.readNextHeader(a, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return fallBack(failedRead(lib, a, source));
    const char* path = lib.entryPathname(entry);
    const int rank = path != nullptr && isRegularMember(lib, entry) ? dizRank(path) : 0;
    if (rank == 0 || (rank == 1 && secondBest)) continue;
    auto text = readMember(lib, a, limits.dizBytes);
    if (!text) return fallBack(failedRead(lib, a, source));
    if (rank == 2) return {DizStatus::Found, std::move(*text), {}};
    secondBest = std::move(text);
  }
  return fallBack({DizStatus::NoDiz, {}, {}});
}

DizResult readDizInChild(const ArchiveLibrary& library, InputFile& file, const DizLimits& limits,
                         const ChildLimits& childLimits) {
  const ChildAnswer answer =
      runLimited([&] { return encoded(readDiz(library, file, limits)); }, childLimits);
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
