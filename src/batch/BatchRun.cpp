/*
 * Hands the request to its job's runner and returns that runner's exit status; only adopting
 * receives the dry-run flag.
 */
#include "batch/BatchRun.h"

namespace pyx {

int runBatch(const BatchRun& run, const BatchRequest& request) {
  switch (request.job) {
    case BatchJob::Report:
      return runReport(run, request.format);
    case BatchJob::Dupes:
      return runDupes(run, request.format);
    case BatchJob::AdoptDiz:
      break;
  }
  return runAdoptDiz(run, request.dryRun);
}

}  // namespace pyx
