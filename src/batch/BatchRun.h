#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "batch/BatchRequest.h"

namespace pyx {

class Platform;
class SkipList;

// What a batch run works with: the platform, the skip list, the areas to go
// through (in AREA.DAT order, or the one "-P" named) and where it writes.
struct BatchRun {
  Platform& platform;
  const SkipList& skipList;
  std::vector<std::string> areaPaths;
  std::ostream& out;  // the run's own output, nothing else
  std::ostream& err;  // progress (when `progressShown`) and failures
  bool progressShown = false;
};

// Exit statuses of the batch runs besides 0 and start-up's 1.
inline constexpr int kStatusListNotWritten = 2;  // adopting: a list could not be written
// report: an area has offline or orphan files; dupes: some file has a twin
inline constexpr int kStatusDrifted = 3;

// Prints the report of every area; 3 when some area has an offline or orphan
// file or could not be read, 0 otherwise.
int runReport(const BatchRun& run, ReportFormat format);

// Adopts the orphan archives that hold a FILE_ID.DIZ in every area (with
// `dryRun`, only says what it would add); 2 when some list could not be
// written, 0 otherwise.
int runAdoptDiz(const BatchRun& run, bool dryRun);

// Prints the files that stand under one name in several areas, and the files
// of equal contents; 3 when there are any, 0 otherwise.
int runDupes(const BatchRun& run, ReportFormat format);

// The job the request names.
int runBatch(const BatchRun& run, const BatchRequest& request);

}  // namespace pyx
