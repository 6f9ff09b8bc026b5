/*
 * Turns the command line into a batch request, an error text or neither. The options are first
 * gathered in flags and the job is chosen after the last one, so their order does not matter.
 * Parameters unknown here are passed over without an error.
 */
#include "batch/BatchRequest.h"

#include <array>
#include <string_view>

namespace pyx {

namespace {

constexpr std::string_view kReport = "--report";
constexpr std::string_view kAdoptDiz = "--adopt-diz";
constexpr std::string_view kDryRun = "--dry-run";

struct FormatName {
  std::string_view suffix;  // after "--report"
  ReportFormat format;
};

// Plain "--report" leaves the empty suffix and "--report=tsv" leaves "=tsv".
constexpr std::array<FormatName, 3> kFormats{{
    {"", ReportFormat::Table},
    {"=tsv", ReportFormat::Tsv},
    {"=json", ReportFormat::Json},
}};

std::optional<ReportFormat> formatOf(std::string_view suffix) {
  for (const FormatName& name : kFormats) {
    if (name.suffix == suffix) return name.format;
  }
  return std::nullopt;
}

}  // namespace

BatchChoice batchChoiceOf(const std::vector<std::string>& parameters) {
  BatchChoice choice;
  bool report = false;
  bool adopt = false;
  bool dryRun = false;
  BatchRequest request;
  for (const std::string& parameter : parameters) {
    const std::string_view text = parameter;
    // Testing only the start lets a misspelling such as "--report=xml" reach the error below
    // instead of being passed over.
    if (text.starts_with(kReport)) {
      const auto format = formatOf(text.substr(kReport.size()));
      if (!format) {
        choice.error = "Unknown report format in " + parameter +
                       " (use --report, --report=tsv or --report=json)";
        return choice;
      }
      report = true;
      // When several formats are given, the last one counts.
      request.format = *format;
    } else if (text == kAdoptDiz) {
      adopt = true;
    } else if (text == kDryRun) {
      dryRun = true;
    }
  }
  if (report && adopt) {
    choice.error = "--report and --adopt-diz cannot be run together";
    return choice;
  }
  if (!report && !adopt) return choice;
  request.job = report ? BatchJob::Report : BatchJob::AdoptDiz;
  request.dryRun = dryRun;
  choice.request = request;
  return choice;
}

}  // namespace pyx
