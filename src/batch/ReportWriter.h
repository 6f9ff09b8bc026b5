#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "batch/AreaSummary.h"
#include "batch/BatchRequest.h"

namespace pyx {

// The sums of the report's last row, over the areas that could be read.
struct ReportTotal {
  std::size_t areas = 0;
  std::size_t unreadable = 0;
  std::size_t listed = 0;
  std::size_t present = 0;
  std::size_t offline = 0;
  std::size_t orphans = 0;
  std::size_t textLines = 0;
  std::int64_t bytes = 0;

  void add(const AreaSummary& area);
};

// Prints the report as its areas are loaded, one row each as soon as it is
// known, so that nothing of an area is kept once its row is out.
class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  // Before the first area; `paths` are every area the report will show.
  virtual void begin(const std::vector<std::string>& paths) = 0;
  virtual void area(const AreaSummary& summary) = 0;
  virtual void end(const ReportTotal& total) = 0;
};

std::unique_ptr<ReportWriter> reportWriterFor(ReportFormat format, std::ostream& out);

}  // namespace pyx
