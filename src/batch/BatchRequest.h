#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pyx {

// The runs that need no screen: a report of every area, adopting orphan
// archives with the description their FILE_ID.DIZ gives, and the files that
// stand in several areas.
enum class BatchJob { Report, AdoptDiz, Dupes };

// How the report and the duplicates print: a table for the sysop, or
// tab-separated values and JSON for scripts.
enum class ReportFormat { Table, Tsv, Json };

struct BatchRequest {
  BatchJob job = BatchJob::Report;
  ReportFormat format = ReportFormat::Table;
  bool dryRun = false;  // --adopt-diz --dry-run: print what would be added, write nothing
};

// What the command line asks for: "--report", "--report=tsv", "--report=json",
// "--adopt-diz", "--dry-run", "--dupes", "--dupes=tsv" and "--dupes=json",
// spelt exactly so, beside the usual options.
struct BatchChoice {
  std::optional<BatchRequest> request;  // nothing: the screen runs
  std::string error;                    // not empty: the batch options do not fit together
};

BatchChoice batchChoiceOf(const std::vector<std::string>& parameters);

}  // namespace pyx
