#pragma once

#include <string>
#include <vector>

#include "batch/DizReader.h"
#include "filelist/ListReplacement.h"
#include "filelist/ReadArea.h"
#include "platform/Directory.h"

namespace pyx {

class Platform;
class SkipList;

// What became of one orphan of an area.
enum class OrphanOutcome {
  Adopted,          // its DIZ gives its lines
  NoDiz,            // an archive without a description
  NotArchive,       // no archive PYX can read
  Damaged,          // an archive that cannot be read (truncated, hostile, ...)
  TooLarge,         // an archive whose reading needs more memory or time than it may have
  NameNotListable,  // a name no line can carry so that it reads back as this file
  Unopened,         // the file cannot be opened
};

struct OrphanResult {
  std::string name;  // as the directory spells it
  OrphanOutcome outcome = OrphanOutcome::NoDiz;
  std::string reason;              // Damaged: the reader's words; NameNotListable: why
  std::vector<std::string> lines;  // Adopted: its lines of FILES.BBS, without line ends
};

// The adoptions one area would get, from a load exactly as the list screen
// makes it: every orphan except the area's list files, in directory order,
// refused as ^A refuses it where its line would not read back as that file.
struct AreaAdoption {
  std::string path;
  Directory directory;  // the area, opened by the load
  std::string error;    // the area cannot be read; nothing is adopted
  std::vector<OrphanResult> orphans;

  std::vector<std::string> newLines() const;
  std::size_t adopted() const;
};

// Each archive is read in a child process (readDizInChild) under
// `childLimits`. `leftovers` says whether the load erases what killed writes
// and copies left in the area (a run that writes: not a dry run).
AreaAdoption planAdoption(Platform& platform, const SkipList& skipList, const std::string& path,
                          Leftovers leftovers = Leftovers::Keep, const DizLimits& limits = {},
                          const ChildLimits& childLimits = {});

// What came of adding lines to an area's list.
struct ListAppend : ListReplacement {
  // The files (their names as the lines carry them, upper-cased) that the
  // list came to list meanwhile, by another program: their lines were left
  // out, so that no file is listed twice.
  std::vector<std::string> listedMeanwhile;
};

// Adds the lines at the end of the area's FILES.BBS (a new list if it has
// none): every byte of the old list stays as it was, a last line without its
// line end gets one first, and a Ctrl-Z, which ends the list for its readers,
// stays after the new lines. The list is written as FILES.PYX and installed
// by the commit, the old one kept as FILES.BAK, in the spelling the area uses
// (replaceList). A list that is there but cannot be read is left as it is.
// A file's lines are its line and the continuation lines after it (those that
// begin with a blank or a TAB); those of a file the list lists already are
// left out. Whatever another program does to the list meanwhile, the lines
// are added to the list as it leaves it.
ListAppend appendToList(Platform& platform, const Directory& area,
                        const std::vector<std::string>& lines);

}  // namespace pyx
