// Writes a small demo BBS under the directory named on the command line:
// AREA.DAT with DOS paths on drive C (map it with PYX_DRIVE_C=<directory>),
// areas with listed, offline and orphan files, an area without FILES.BBS and an
// empty one.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"

namespace fs = std::filesystem;
using namespace pyx::fixture;

namespace {

void writeDemo(const fs::path& root) {
  // Host directories in lower case: PYX finds them from the upper-case DOS
  // paths of AREA.DAT, as DOS would.
  const fs::path files = root / "bbs" / "files";
  makeFiles(files / "uploads", {
                                   {"PKZ204G.EXE", 202574, {1993, 2, 1, 2, 4, 0}},
                                   {"QEDIT3.ZIP", 171262, {1995, 3, 5, 10, 0, 0}},
                                   {"ARJ241.EXE", 234513, {1994, 6, 15, 12, 30, 0}},
                                   {"NEWTOOL.ZIP", 48211, {2005, 3, 5, 9, 15, 0}},
                                   {"README.1ST", 1290, {1996, 1, 1, 0, 0, 0}},
                               });
  // A banner boxed in CP437 double lines, each led by a blank that makes it a text line.
  const std::string bar(21, '\xCD');
  writeFilesBbs(files / "uploads", {
                                       " \xC9" + bar + "\xBB",
                                       " \xBA  Recent uploads     \xBA",
                                       " \xC8" + bar + "\xBC",
                                       "",
                                       "PKZ204G.EXE   PKZIP 2.04g - the archiver everybody uses",
                                       "QEDIT3.ZIP    QEdit 3.0 text editor, fast and small",
                                       "                              | continued: macros, windows",
                                       "ARJ241.EXE    ARJ 2.41 archiver by Robert Jung",
                                       "LOSTFILE.ZIP  A file that went missing from the disk",
                                       "OLDGAME.ZIP   Another offline entry",
                                       "-----------------------------------------------",
                                       "readme.txt lower-case lines are kept as text",
                                   });
  makeFiles(files / "games", {
                                 {"DOOM1.ZIP", 2390123, {1993, 12, 10, 0, 0, 0}},
                                 {"WOLF3D.ZIP", 705224, {1992, 5, 5, 0, 0, 0}},
                                 {"TETRIS.ZIP", 40213, {1991, 7, 1, 0, 0, 0}},
                             });
  writeFilesBbs(files / "games", {
                                     "DOOM1.ZIP     Doom shareware episode 1",
                                     "WOLF3D.ZIP    Wolfenstein 3-D shareware",
                                     "TETRIS.ZIP    Tetris clone for VGA",
                                 });
  // No FILES.BBS: every file is an orphan until adopted.
  makeFiles(files / "utils", {
                                 {"LIST90.ZIP", 88210, {1995, 9, 9, 0, 0, 0}},
                                 {"4DOS60.ZIP", 542100, {1997, 4, 4, 0, 0, 0}},
                             });
  // An empty directory: start-up gives it an empty FILES.BBS.
  fs::create_directories(files / "new");

  std::vector<FileSpec> many;
  std::vector<std::string> lines{"Lots of files, to page through", ""};
  for (int i = 1; i <= 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "FILE%04d.ZIP", i);
    many.push_back({name,
                    static_cast<std::uint64_t>(i) * 1111,
                    {1990 + i % 30, 1 + i % 12, 1 + i % 28, 0, 0, 0}});
    lines.push_back(std::string(name) + "  Demo file number " + std::to_string(i));
  }
  makeFiles(files / "archive", many);
  writeFilesBbs(files / "archive", lines);

  writeAreaDat(root / "bbs" / "AREA.DAT",
               {"C:\\BBS\\FILES\\UPLOADS\\", "C:\\BBS\\FILES\\GAMES\\", "C:\\BBS\\FILES\\UTILS\\",
                "C:\\BBS\\FILES\\NEW\\", "C:\\BBS\\FILES\\ARCHIVE\\", "C:\\BBS\\FILES\\GONE\\"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pyx-demo DIRECTORY\n");
    return 2;
  }
  try {
    writeDemo(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pyx-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
