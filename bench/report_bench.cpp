// pyx --report as a nightly job runs it: the built program as a process over
// 100 areas of 1,000 listed files (and a tenth more offline and orphan files
// each), against find listing and stating the same directories plus cat of
// their lists, all in one run each. Prints the medians, the ratio with its
// target, and the peak memory of the whole report beside that of one area,
// which shows that the areas are loaded one after the other.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture/BenchmarkArea.h"
#include "fixture/FixtureBuilder.h"
#include "support/QuietRun.h"
#include "support/Targets.h"

namespace {

namespace fs = std::filesystem;
namespace fixture = pyx::fixture;
using pyx::bench::Finished;
using pyx::bench::median;
using pyx::bench::printFigure;
using pyx::bench::runQuietly;
using pyx::bench::Targets;

constexpr int kAreas = 100;
constexpr int kFilesPerArea = 1000;
constexpr int kRepetitions = 7;

int run() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Targets targets;
  std::printf("Building the benchmark BBS (%d areas of %d listed files)...\n", kAreas,
              kFilesPerArea);
  const fixture::TempDir root;
  std::vector<std::string> areas;
  for (int i = 0; i < kAreas; ++i) {
    const fs::path area = root.path() / ("AREA" + std::to_string(i));
    fixture::writeBenchmarkArea(area, kFilesPerArea);
    areas.push_back(area.string() + "/");
  }
  const std::string areaDat = (root.path() / "AREA.DAT").string();
  fixture::writeAreaDat(areaDat, areas);

  const std::vector<std::string> report = {PYX_BINARY, "-A" + areaDat, "--report"};
  const std::vector<std::string> json = {PYX_BINARY, "-A" + areaDat, "--report=json"};
  const std::vector<std::string> oneArea = {PYX_BINARY, "-A" + areaDat, "-P" + areas.front(),
                                            "--report"};
  std::vector<std::string> find = {"find"};
  std::vector<std::string> cat = {"cat"};
  for (const std::string& area : areas) {
    find.push_back(area);
    cat.push_back(area + "FILES.BBS");
  }
  find.insert(find.end(), {"-printf", "%s %T@\n"});

  // Once each first, so that every run finds the directories in the cache.
  if (runQuietly(report).status != 3) std::fprintf(stderr, "the report did not end with 3\n");
  runQuietly(find);
  runQuietly(cat);

  std::vector<double> program;
  std::vector<double> programJson;
  std::vector<double> base;
  std::vector<double> resident;
  std::vector<double> residentOne;
  for (int i = 0; i < kRepetitions; ++i) {
    const Finished done = runQuietly(report);
    program.push_back(done.milliseconds);
    resident.push_back(static_cast<double>(done.maxResidentKb));
    programJson.push_back(runQuietly(json).milliseconds);
    residentOne.push_back(static_cast<double>(runQuietly(oneArea).maxResidentKb));
    base.push_back(runQuietly(find).milliseconds + runQuietly(cat).milliseconds);
  }
  const double reportMs = median(program);
  const double baseMs = median(base);
  std::printf("\n-- %d areas of %d files (medians of %d)\n", kAreas, kFilesPerArea, kRepetitions);
  printFigure("pyx --report", reportMs, " ms");
  printFigure("pyx --report=json", median(programJson), " ms");
  printFigure("  find listing and stating + cat of the lists", baseMs, " ms");
  targets.ratio("pyx --report / find + cat", reportMs / baseMs, 1.5);
  targets.ratio("pyx --report=json / find + cat", median(programJson) / baseMs, 1.5);
  printFigure("peak resident memory, every area", median(resident) / 1024.0, " MB");
  printFigure("peak resident memory, one area (-P)", median(residentOne) / 1024.0, " MB");
  // Loaded one after the other, the areas cost no more than the largest.
  targets.ratio("peak memory of every area over one area's", median(resident) / median(residentOne),
                1.2);
  targets.printVerdict();
  return 0;
}

}  // namespace

int main() { return pyx::bench::runReporting("report_bench", run); }
