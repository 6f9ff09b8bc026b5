#include "batch/BatchRun.h"

namespace pyx {

int RunBatch(const BatchRun& run, const BatchRequest& request) {
  switch (request.job) {
    case BatchJob::Report:
      return RunReport(run, request.format);
    case BatchJob::Dupes:
      return RunDupes(run, request.format);
    case BatchJob::AdoptDiz:
      break;
  }
  return RunAdoptDiz(run, request.dryRun);
}

}  // namespace pyx
