#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AreaHold.h"
#include "platform/DosDate.h"
#include "platform/FileFailure.h"
#include "platform/FileIdentity.h"

namespace pyx {

// One ordinary file as a directory search reports it.
struct FoundFile {
  std::string name;  // CP437, spelt as the directory holds it
  std::int64_t size = 0;
  DosStamp stamp = 0;
};

enum class SearchStatus {
  Found,         // at least one ordinary file matched
  NoMatch,       // the directory exists but nothing in it matched
  PathNotFound,  // the directory itself does not exist (DOS error 3)
};

struct SearchResult {
  SearchStatus status = SearchStatus::NoMatch;
  std::vector<FoundFile> files;  // in directory order: by name, byte by byte
};

// A file being written. A write that fails is kept, and what is written after
// it goes nowhere: close tells the first failure, so that a writer hands on its
// bytes and asks once. Close writes what is left, flushes the data to the disk
// and closes the file.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void write(std::string_view bytes) = 0;
  [[nodiscard]] virtual std::optional<FileFailure> close() = 0;
};

// A file being read, in pieces, so that a large file is never held whole.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to buffer.size() bytes: how many (0 at the end of the file), or
  // nothing when the read fails.
  virtual std::optional<std::size_t> read(std::span<char> buffer) = 0;

  // Moves to `offset` bytes from the start (Begin), from where the reading
  // stands (Here) or from the end (End): the new position from the start, or
  // nothing when the file cannot be positioned. Archives are read this way,
  // from their directory at the end, instead of whole.
  enum class SeekFrom { Begin, Here, End };
  virtual std::optional<std::int64_t> seek(std::int64_t offset, SeekFrom from) {
    (void)offset;
    (void)from;
    return std::nullopt;
  }
};

// The file, disk, clock and process services of the host system. Every path is
// a text as PYX holds it: DOS style ("C:\FILES\FOO.ZIP", drive letters mapped by
// the platform), a host path beginning with '/', or a path relative to the
// current directory; '\' and '/' both separate components and every component
// is found without regard to case. Names are CP437 here and UTF-8 on the host.
//
// Tests replace only what a test machine cannot make real: the free space, the
// clock, a failing disk; everything else runs on the real file system.
class Platform {
 public:
  virtual ~Platform() = default;

  // Every ordinary file (regular, not hidden) matching the path, whose last
  // component may hold the DOS wildcards * and ?.
  virtual SearchResult findFiles(std::string_view pattern) = 0;

  // The first match of findFiles, or nothing.
  virtual std::optional<FoundFile> findFirst(std::string_view pattern) = 0;

  // Whether any ordinary file matches, as findFiles would tell, stopping at the
  // first one the directory gives: a directory of 100,000 files is not read
  // whole to learn that it holds one.
  virtual SearchStatus findAny(std::string_view pattern) = 0;

  // Whether an ordinary file exists under this exact path (no wildcards).
  virtual bool exists(std::string_view path) = 0;

  // Whether the path names an existing directory.
  virtual bool isDirectory(std::string_view path) = 0;

  // What an ordinary file of this exact path is now (a link counts as what it
  // points to): one stat, no read. Nothing when no such file is there or it
  // cannot be looked at.
  virtual std::optional<FileIdentity> identify(std::string_view path) = 0;

  // Whether anything at all holds the name: a file, a directory, a device, a
  // link (one that leads nowhere too).
  virtual bool nameInUse(std::string_view path) = 0;

  // The whole contents of a file; a failure when it cannot be opened or read.
  [[nodiscard]] virtual OrFailure<std::string> readFile(std::string_view path) = 0;

  // An ordinary file opened for reading; null when it cannot be opened (a
  // device or a pipe of that name is never opened). Its readers take a file
  // that cannot be opened or read as one that is not there.
  virtual std::unique_ptr<InputFile> openFile(std::string_view path) = 0;

  // The operations that change the disk answer nothing when they are done and
  // a FileFailure when they are not, having changed nothing (copyFile and
  // moveFile say where they may leave more).

  // Creates (or truncates) a file for writing. The name's last component is
  // created as given, unless a file of that name in another case exists,
  // which is then replaced.
  [[nodiscard]] virtual OrFailure<std::unique_ptr<OutputFile>> createFile(
      std::string_view path) = 0;

  // renameFile replaces an existing target and keeps the file's date.
  [[nodiscard]] virtual std::optional<FileFailure> eraseFile(std::string_view path) = 0;
  [[nodiscard]] virtual std::optional<FileFailure> renameFile(std::string_view from,
                                                              std::string_view to) = 0;

  // A rename that replaces nothing: the source must be an ordinary file,
  // nothing that already holds the target name is replaced (a file of that
  // name in any case, a directory, a pipe), and a failure leaves both names as
  // they were. Keeps the date; a target spelt as the source in another case
  // changes only the spelling.
  [[nodiscard]] virtual std::optional<FileFailure> tryRenameFile(std::string_view from,
                                                                 std::string_view to) = 0;

  // Makes `to` a second name of `from`; a failure where the file system does
  // not allow it (or `to` exists).
  [[nodiscard]] virtual std::optional<FileFailure> linkFile(std::string_view from,
                                                            std::string_view to) = 0;

  // Copies contents, modification time and permissions; an existing target is
  // replaced. A failure leaves the source alone.
  [[nodiscard]] virtual std::optional<FileFailure> copyFile(std::string_view from,
                                                            std::string_view to) = 0;

  // Moves a file to another directory of the same drive by renaming; across
  // file systems by copying and erasing. A failure leaves the source where it
  // was; across file systems a copy that replaced a file of the target's name
  // stays when the source cannot be erased after it.
  [[nodiscard]] virtual std::optional<FileFailure> moveFile(std::string_view from,
                                                            std::string_view to) = 0;

  // Sets the last-write moment of an ordinary file (a directory or a pipe of
  // that name is refused as no file).
  [[nodiscard]] virtual std::optional<FileFailure> setFileDate(std::string_view path,
                                                               DosStamp stamp) = 0;

  // Flushes a directory's entries to the disk after a rename.
  [[nodiscard]] virtual std::optional<FileFailure> syncDirectory(std::string_view directory) = 0;

  // Lets go of the files erased since the last call, whose space the file
  // system then gives back in the background. The command loop calls it once
  // the screen is shown, so that the sysop never waits for the freeing.
  virtual void releaseErased() = 0;

  // Bytes available to the user on the file system that holds the path's
  // directory; nothing when it cannot be told (an unmapped drive, no such path).
  virtual std::optional<std::int64_t> freeSpace(std::string_view path) = 0;

  // The same drive letter or, for host paths, the same file system.
  virtual bool sameDrive(std::string_view a, std::string_view b) = 0;

  // The local date and time.
  virtual DateTime now() = 0;

  // Holds the area directory for this process (AreaHold) until the hold
  // goes, and tells whether another process held it already. Nothing is held
  // where the directory cannot be opened.
  struct AreaHolding {
    std::unique_ptr<AreaHold> hold;
    bool othersHold = false;
  };
  virtual AreaHolding holdArea(std::string_view directory) = 0;

  // A path as a message names it for the sysop: the host path where its drive
  // is mapped, else the text as PYX holds it.
  virtual std::string describePath(std::string_view path) = 0;

  // The directory of the program's own file, as a host path ending in '/'.
  virtual std::string programDir() = 0;

  // The host path a PYX path stands for: the spelling of every component that
  // exists, the UTF-8 spelling of the rest; nothing on an unmapped drive.
  virtual std::optional<std::string> hostPathOf(std::string_view path) = 0;
};

}  // namespace pyx
