/*
 * Searches the run's areas for duplicate files with progress on run.err, writes the result to
 * run.out, and returns 0 or, when a group was found, kStatusDrifted.
 */
#include <ostream>

#include "batch/BatchRun.h"
#include "batch/DuplicateFiles.h"
#include "batch/DuplicatesWriter.h"
#include "batch/Progress.h"

namespace pyx {

int runDupes(const BatchRun& run, ReportFormat format) {
  Progress progress(run.err, run.progressShown, run.areaPaths.size());
  const DuplicateWatch watch{
      [&progress](std::size_t area) { progress.area(area); },
      [&progress](std::size_t file, std::size_t files) { progress.reading(file, files); }};
  const DuplicateSearch search = findDuplicates(run.platform, run.skipList, run.areaPaths, watch);
  // Comes before the report, since both may share a terminal.
  progress.finish();
  writeDuplicates(format, run.out, search, run.areaPaths, run.platform);
  run.out.flush();
  return search.groups.empty() ? 0 : kStatusDrifted;
}

}  // namespace pyx
