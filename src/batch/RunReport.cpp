#include <ostream>

#include "batch/AreaSummary.h"
#include "batch/BatchRun.h"
#include "batch/Progress.h"
#include "batch/ReportWriter.h"

namespace pyx {

int runReport(const BatchRun& run, ReportFormat format) {
  const auto writer = reportWriterFor(format, run.out);
  writer->begin(run.areaPaths);
  ReportTotal total;
  bool drifted = false;
  Progress progress(run.err, run.progressShown, run.areaPaths.size());
  for (std::size_t i = 0; i < run.areaPaths.size(); ++i) {
    progress.area(i + 1);
    // One area at a time: its list is gone before the next is loaded.
    const AreaSummary summary =
        summarizeArea(run.platform, run.skipList, run.areaPaths[i], format == ReportFormat::Json);
    total.add(summary);
    drifted = drifted || summary.drifted();
    // The progress line and the rows may share a terminal.
    progress.finish();
    writer->area(summary);
    if (run.progressShown) run.out.flush();
  }
  progress.finish();
  writer->end(total);
  run.out.flush();
  return drifted ? kStatusDrifted : 0;
}

}  // namespace pyx
