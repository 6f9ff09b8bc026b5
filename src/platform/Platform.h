#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AreaHold.h"
#include "platform/Directory.h"
#include "platform/DosDate.h"
#include "platform/FileFailure.h"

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
  // The hidden scratch files of copies (host names) that a whole read of the
  // directory met: a copy killed half way leaves one, for a load to sweep.
  std::vector<std::string> leftovers;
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

  // Reads on after short reads until the buffer is full or the file ends: how
  // many bytes it holds (fewer only at the end), or nothing when a read fails.
  std::optional<std::size_t> readFull(std::span<char> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
      const auto got = read(buffer.subspan(filled));
      if (!got) return std::nullopt;
      if (*got == 0) break;
      filled += *got;
    }
    return filled;
  }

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

// What erasing a scratch file left behind by an earlier write or copy came to.
enum class Leftover {
  None,     // nothing of that name, or nothing the sweep may erase (a directory)
  Erased,   // it was there, and nobody was writing it: erased
  Writing,  // another program holds its lock and is writing it still: left alone
};

// The file, disk, clock and process services of the host system.
//
// A directory is named by a path text as PYX holds it (DOS style,
// "C:\FILES\", drive letters mapped by the platform; a host path beginning
// with '/'; or a path relative to the current directory; '\' and '/' both
// separate components and every component is found without regard to case)
// and opened once (openDirectory). Every operation on a file then takes that
// Directory and a name in it: one component, CP437 here and UTF-8 on the
// host, found without regard to case, exact spelling first. A name that
// could leave the directory (empty, "." or "..", or holding '\', '/', ':' or
// a NUL) names nothing there, and every operation on it fails: whatever name
// a command hands on, nothing outside the directory is reached. No write,
// erase, rename or re-dating follows a symbolic link; a link is read through
// only where what it points to lies under a mapped drive or a directory that
// allowReadsUnder named (an area); other links are listed as files that no
// operation reads.
//
// Tests replace only what a test machine cannot make real: the free space, the
// clock, a failing disk; everything else runs on the real file system.
class Platform {
 public:
  virtual ~Platform() = default;

  // The directory a path names, opened; a failure naming it when it is not
  // there or cannot be opened. On a drive, ".." at the drive's own directory
  // stays there, as on DOS: "C:\..\..\ETC" is C:\ETC, under the drive.
  [[nodiscard]] virtual OrFailure<Directory> openDirectory(std::string_view path) = 0;

  // Lets links be read through to files under this directory (an area of
  // AREA.DAT, a directory the sysop named), as they are to files under the
  // mapped drives.
  virtual void allowReadsUnder(const Directory& directory) = 0;

  // Every ordinary file (regular, not hidden) whose name matches the pattern,
  // which may hold the DOS wildcards * and ?; PathNotFound for a directory
  // that is not open.
  virtual SearchResult findFiles(const Directory& directory, std::string_view pattern) = 0;

  // Whether any ordinary file matches, as findFiles would tell, stopping at the
  // first one the directory gives: a directory of 100,000 files is not read
  // whole to learn that it holds one.
  virtual SearchStatus findAny(const Directory& directory, std::string_view pattern) = 0;

  // The ordinary file of this exact name (no wildcards), or nothing.
  virtual std::optional<FoundFile> findFile(const Directory& directory, std::string_view name) = 0;

  // Whether an ordinary file of this exact name is there.
  bool exists(const Directory& directory, std::string_view name) {
    return findFile(directory, name).has_value();
  }

  // Whether anything at all holds the name: a file, a directory, a device, a
  // link (one that leads nowhere too).
  virtual bool nameInUse(const Directory& directory, std::string_view name) = 0;

  // Whether the name is a symbolic link (one that leads nowhere too).
  virtual bool isSymbolicLink(const Directory& directory, std::string_view name) = 0;

  // What the name holds now (a link itself, not what it points to); nothing
  // when it holds nothing.
  virtual std::optional<FileIdentity> identify(const Directory& directory,
                                               std::string_view name) = 0;

  // The host spelling the name is found under; nothing when nothing has it.
  virtual std::optional<std::string> hostNameOf(const Directory& directory,
                                                std::string_view name) = 0;

  // The whole contents of an ordinary file; a failure when it cannot be
  // opened or read.
  [[nodiscard]] virtual OrFailure<std::string> readFile(const Directory& directory,
                                                        std::string_view name) = 0;

  // An ordinary file opened for reading; null when it cannot be opened (a
  // device or a pipe of that name is never opened). Its readers take a file
  // that cannot be opened or read as one that is not there.
  virtual std::unique_ptr<InputFile> openFile(const Directory& directory,
                                              std::string_view name) = 0;

  // A file named by a whole path as the sysop gave it (AREA.DAT, PYX-SKIP.LST):
  // its directory opened, then the file, links followed as the sysop set them
  // up; null when it is no ordinary file or cannot be opened.
  virtual std::unique_ptr<InputFile> openNamedFile(std::string_view path) = 0;

  // The operations that change the disk answer nothing when they are done and
  // a FileFailure when they are not, having changed nothing (copyFile and
  // moveFile say where they may leave more).

  // Creates a new file for writing, under the name as given: never through a
  // name that is there already (a file in any case, a link, one that leads
  // nowhere too), which fails. The new file is locked (flock) by its writer
  // until the OutputFile goes, so that a sweep of leftovers never takes it.
  [[nodiscard]] virtual OrFailure<std::unique_ptr<OutputFile>> createFile(
      const Directory& directory, std::string_view name) = 0;

  // Erases what the name holds (a link itself, never what it points to).
  [[nodiscard]] virtual std::optional<FileFailure> eraseFile(const Directory& directory,
                                                             std::string_view name) = 0;

  // Erases the file under the name only while it is still `expected`: where
  // the name holds something else, or nothing, nothing is erased and the
  // answer is nothing.
  [[nodiscard]] virtual std::optional<FileFailure> eraseFileIfSame(
      const Directory& directory, std::string_view name, const FileIdentity& expected) = 0;

  // A scratch file of that name left by a write or a copy that was killed:
  // erased unless its writer still holds its lock. A link, a pipe or a device
  // of the name is erased unopened (it is no writer's file, and must not be
  // written through); a directory stays.
  virtual Leftover eraseLeftover(const Directory& directory, std::string_view name) = 0;

  // Renames within the directory, replacing an existing target (a link of the
  // target's name is replaced, never written through); keeps the date.
  [[nodiscard]] virtual std::optional<FileFailure> renameFile(const Directory& directory,
                                                              std::string_view from,
                                                              std::string_view to) = 0;

  // A rename that replaces nothing: the source must be an ordinary file,
  // nothing that already holds the target name is replaced (a file of that
  // name in any case, a directory, a pipe), and a failure leaves both names as
  // they were. Keeps the date; a target spelt as the source in another case
  // changes only the spelling. A link is renamed itself.
  [[nodiscard]] virtual std::optional<FileFailure> tryRenameFile(const Directory& directory,
                                                                 std::string_view from,
                                                                 std::string_view to) = 0;

  // Makes `to` a second name of `from`; a failure where the file system does
  // not allow it (or `to` exists).
  [[nodiscard]] virtual std::optional<FileFailure> linkFile(const Directory& directory,
                                                            std::string_view from,
                                                            std::string_view to) = 0;

  // Copies the file `name` of `from` into `to` under the same name (the
  // spelling already there, in any case), with its modification time and
  // permissions; an existing target is replaced. The copy is written under a
  // scratch name, locked, and renamed into place once complete and synced. A
  // link is copied as the file it points to, where it may be read through. A
  // failure leaves the source alone and erases the scratch file at once; the
  // first copy into a directory erases the scratch files that killed copies
  // left there.
  [[nodiscard]] virtual std::optional<FileFailure> copyFile(const Directory& from,
                                                            std::string_view name,
                                                            const Directory& to) = 0;

  // Moves the file `name` of `from` into `to` by renaming, where both are on
  // one file system; else by copying and erasing. A link is moved as a link
  // only where it still leads to the same file from `to` (an absolute link on
  // the same file system); any other is moved as a copy of the file it points
  // to, and the link's own target is never erased. A failure leaves the
  // source where it was; across file systems a copy that replaced a file of
  // the target's name stays when the source cannot be erased after it.
  [[nodiscard]] virtual std::optional<FileFailure> moveFile(const Directory& from,
                                                            std::string_view name,
                                                            const Directory& to) = 0;

  // Sets the last-write moment of an ordinary file; a link, a directory or a
  // pipe of that name is refused.
  [[nodiscard]] virtual std::optional<FileFailure> setFileDate(const Directory& directory,
                                                               std::string_view name,
                                                               DosStamp stamp) = 0;

  // Flushes a directory's entries to the disk after a rename.
  [[nodiscard]] virtual std::optional<FileFailure> syncDirectory(const Directory& directory) = 0;

  // Lets go of the files erased since the last call, whose space the file
  // system then gives back. The command loop calls it once the screen is
  // shown, so that the sysop does not wait for the freeing to see it.
  virtual void releaseErased() = 0;

  // Bytes available to the user on the file system that holds the directory;
  // nothing when it cannot be told (none is open).
  virtual std::optional<std::int64_t> freeSpace(const Directory& directory) = 0;

  // The same drive letter (where both were opened by a drive path) or, for
  // host paths, the same file system.
  virtual bool sameDrive(const Directory& a, const Directory& b) = 0;

  // Whether two open directories are one and the same (by any names).
  virtual bool sameDirectory(const Directory& a, const Directory& b) = 0;

  // The local date and time.
  virtual DateTime now() = 0;

  // Holds the area directory for this process (AreaHold) until the hold
  // goes, and tells whether another process held it already. Nothing is held
  // where the directory is none.
  struct AreaHolding {
    std::unique_ptr<AreaHold> hold;
    bool othersHold = false;
  };
  virtual AreaHolding holdArea(const Directory& directory) = 0;

  // The directory of the program's own file, as a host path ending in '/'.
  virtual std::string programDir() = 0;

  // Whether a drive letter stands for a host directory.
  virtual bool driveMapped(char letter) = 0;
};

}  // namespace pyx
