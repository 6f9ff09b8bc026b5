// pyx --dupes as a nightly job runs it: the built program as a process over a
// BBS of 500 areas of 200 files, a tenth of them standing in another area too
// (by name or by contents), against find listing and stating the same
// directories plus cat of the files whose size occurs twice or more, which
// are the files --dupes must read. Prints the medians, the ratio with its
// target, and the bytes the program read beside those files' bytes, which
// shows that it reads each of them once and nothing else of the areas.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture/DuplicateBbs.h"
#include "fixture/FixtureBuilder.h"
#include "support/QuietRun.h"
#include "support/Targets.h"

namespace {

namespace fixture = pyx::fixture;
using pyx::bench::Finished;
using pyx::bench::median;
using pyx::bench::printFigure;
using pyx::bench::runQuietly;
using pyx::bench::Targets;

constexpr int kAreas = 500;
constexpr int kFilesPerArea = 200;
constexpr int kRepetitions = 7;

int run() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Targets targets;
  std::printf("Building the benchmark BBS (%d areas of %d files, a tenth shared)...\n", kAreas,
              kFilesPerArea);
  const fixture::TempDir root;
  const fixture::DuplicateBbs bbs = fixture::writeDuplicateBbs(root.path(), kAreas, kFilesPerArea);
  std::printf(
      "%zu names in two areas, %zu contents in two areas; %zu files of a shared size, "
      "%.1f MB\n",
      bbs.sharedNames, bbs.copiedFiles, bbs.twinned.size(),
      static_cast<double>(bbs.twinnedBytes) / 1e6);

  const std::vector<std::string> dupes = {PYX_BINARY, "-A" + bbs.areaDat.string(), "--dupes"};
  const std::vector<std::string> json = {PYX_BINARY, "-A" + bbs.areaDat.string(), "--dupes=json"};
  std::vector<std::string> find = {"find"};
  find.insert(find.end(), bbs.areaPaths.begin(), bbs.areaPaths.end());
  find.insert(find.end(), {"-printf", "%s %T@\n"});
  std::vector<std::string> cat = {"cat"};
  for (const auto& file : bbs.twinned) cat.push_back(file.string());

  // Once each first, so that every run finds the directories and files in the
  // cache.
  if (runQuietly(dupes).status != 3) std::fprintf(stderr, "--dupes did not end with 3\n");
  runQuietly(find);
  runQuietly(cat);

  std::vector<double> program;
  std::vector<double> programJson;
  std::vector<double> base;
  std::vector<double> read;
  for (int i = 0; i < kRepetitions; ++i) {
    const Finished done = runQuietly(dupes);
    program.push_back(done.milliseconds);
    read.push_back(static_cast<double>(done.bytesRead));
    programJson.push_back(runQuietly(json).milliseconds);
    base.push_back(runQuietly(find).milliseconds + runQuietly(cat).milliseconds);
  }
  const double dupesMs = median(program);
  const double baseMs = median(base);
  std::printf("\n-- %d areas of %d files (medians of %d)\n", kAreas, kFilesPerArea, kRepetitions);
  printFigure("pyx --dupes", dupesMs, " ms");
  printFigure("pyx --dupes=json", median(programJson), " ms");
  printFigure("  find listing and stating + cat of the files of a shared size", baseMs, " ms");
  targets.ratio("pyx --dupes / find + cat", dupesMs / baseMs, 1.5);
  targets.ratio("pyx --dupes=json / find + cat", median(programJson) / baseMs, 1.5);
  // Its own setup (AREA.DAT, the drives file, its libraries) is the rest.
  targets.ratio("bytes pyx --dupes read / bytes of the files of a shared size",
                median(read) / static_cast<double>(bbs.twinnedBytes), 1.05);
  targets.printVerdict();
  return 0;
}

}  // namespace

int main() { return pyx::bench::runReporting("dupes_bench", run); }
