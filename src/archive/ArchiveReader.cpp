#include "archive/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/Platform.h"

namespace pyx {

namespace {

using Clock = std::chrono::steady_clock;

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
archive* newReader() {
  std::array<bool, kFilters.size()> usable{};
  usable.fill(true);
  for (;;) {
    archive* reader = archive_read_new();
    if (reader == nullptr) return reader;
    for (const SupportFunction format : kFormats) format(reader);
    bool restart = false;
    for (std::size_t i = 0; i < kFilters.size() && !restart; ++i) {
      if (usable[i] && kFilters[i](reader) != ARCHIVE_OK) {
        usable[i] = false;
        restart = true;
      }
    }
    if (!restart) return reader;
    archive_read_free(reader);
  }
}

}  // namespace

// The archive as the library reads it: the file in pieces, with the limits
// looked at on every piece.
class ArchiveReading::Source {
 public:
  Source(InputFile& file, std::int64_t expandedBytes, std::chrono::milliseconds time)
      : file_(file),
        expandedBytes_(expandedBytes),
        deadline_(Clock::now() + time),
        buffer_(kPiece) {}

  // The archive is the whole file, wherever its reading stands.
  void rewind() { file_.seek(0, InputFile::SeekFrom::Begin); }
  bool overTime() const { return Clock::now() > deadline_; }
  // A read was refused: the file failed, or a limit was reached.
  bool failed() const { return !refusal_.empty(); }
  bool limitReached() const { return limitReached_; }
  const std::string& refusal() const { return refusal_; }

  static la_ssize_t read(archive* a, void* self, const void** buffer) {
    auto& source = *static_cast<Source*>(self);
    if (source.overTime()) return source.refuse(a, kTooLong, true);
    // A compressed stream: its top filter's position is the decompressed
    // bytes, the bottom's the file's.
    if (archive_filter_count(a) > 1 && archive_filter_bytes(a, 0) > source.expandedBytes_) {
      return source.refuse(
          a, "gave up: it expands beyond " + std::to_string(source.expandedBytes_) + " bytes",
          true);
    }
    const auto got = source.file_.read(source.buffer_);
    if (!got) return source.refuse(a, "the file cannot be read", false);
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
  la_ssize_t refuse(archive* a, std::string reason, bool limit) {
    refusal_ = std::move(reason);
    limitReached_ = limit;
    archive_set_error(a, EIO, "%s", refusal_.c_str());
    return -1;
  }

  InputFile& file_;
  std::int64_t expandedBytes_;
  Clock::time_point deadline_;
  std::vector<char> buffer_;
  std::string refusal_;
  bool limitReached_ = false;
};

void ArchiveReading::Free::operator()(archive* a) const { archive_read_free(a); }

ArchiveReading::ArchiveReading(InputFile& file, std::int64_t expandedBytes,
                               std::chrono::milliseconds time)
    : source_(std::make_unique<Source>(file, expandedBytes, time)), reader_(newReader()) {}

ArchiveReading::~ArchiveReading() = default;

ArchiveReading::Opened ArchiveReading::open() {
  archive* a = reader_.get();
  if (a == nullptr) return Opened::Failed;
  source_->rewind();
  archive_read_set_seek_callback(a, &Source::seek);
  if (archive_read_open2(a, source_.get(), nullptr, &Source::read, nullptr, nullptr) ==
      ARCHIVE_OK) {
    return Opened::Archive;
  }
  // Opening reads the first bytes to tell the format. No format bidding for
  // them is the library's file-format error, EILSEQ on Linux; anything else
  // (a compressed stream that breaks off, a read that failed) is an archive
  // that cannot be read.
  if (!source_->failed() && archive_errno(a) == EILSEQ) return Opened::NotArchive;
  return Opened::Failed;
}

ArchiveReading::Next ArchiveReading::next(archive_entry*& entry) {
  const int status = archive_read_next_header(reader_.get(), &entry);
  if (status == ARCHIVE_EOF) return Next::End;
  if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return Next::Failed;
  return Next::Member;
}

std::optional<std::string> ArchiveReading::readMember(std::size_t most) {
  std::string text;
  std::array<char, 4096> piece{};
  while (text.size() < most) {
    const la_ssize_t got =
        archive_read_data(reader_.get(), piece.data(), std::min(piece.size(), most - text.size()));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    text.append(piece.data(), static_cast<std::size_t>(got));
  }
  return text;
}

bool ArchiveReading::overTime() const { return source_->overTime(); }

bool ArchiveReading::outOfMemory() const {
  return reader_ == nullptr || (!source_->failed() && archive_errno(reader_.get()) == ENOMEM);
}

bool ArchiveReading::stoppedByLimit() const { return source_->limitReached(); }

std::string ArchiveReading::reason() const {
  if (reader_ == nullptr) return "out of memory";
  if (source_->failed()) return source_->refusal();
  const char* text = archive_error_string(reader_.get());
  return text != nullptr ? text : "unreadable";
}

bool isRegularMember(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
}

AnswerWriter& AnswerWriter::field(std::string_view bytes) {
  bytes_ += std::to_string(bytes.size());
  bytes_ += ':';
  bytes_ += bytes;
  return *this;
}

AnswerWriter& AnswerWriter::number(std::int64_t value) { return field(std::to_string(value)); }

std::optional<std::string> AnswerReader::field() {
  const std::size_t colon = rest_.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::size_t length = 0;
  if (std::from_chars(rest_.data(), rest_.data() + colon, length).ptr != rest_.data() + colon ||
      length > rest_.size() - colon - 1) {
    return std::nullopt;
  }
  std::string bytes(rest_.substr(colon + 1, length));
  rest_.remove_prefix(colon + 1 + length);
  return bytes;
}

std::optional<std::int64_t> AnswerReader::number() {
  const auto text = field();
  return text ? numberIn(*text) : std::nullopt;
}

std::optional<std::int64_t> AnswerReader::numberIn(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || std::from_chars(text.data(), end, value).ptr != end) return std::nullopt;
  return value;
}

}  // namespace pyx
