/*
 * Turns the command line into at most one batch job. Each parameter is matched against the
 * options, the jobs asked for are gathered without repeats, and only after the last parameter is
 * their number judged. A parameter that matches no option is passed over without an error.
 */
#include "batch/BatchRequest.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pyx {

namespace {

constexpr std::string_view kReport = "--report";
constexpr std::string_view kAdoptDiz = "--adopt-diz";
constexpr std::string_view kDryRun = "--dry-run";
constexpr std::string_view kDupes = "--dupes";

struct FormatName {
  std::string_view suffix;  // after "--report" or "--dupes"
  ReportFormat format;
};

// The jobs that print in a format, each by its option.
struct FormattedJob {
  std::string_view option;
  BatchJob job;
};

constexpr std::array<FormattedJob, 2> kFormattedJobs{{
    {kReport, BatchJob::Report},
    {kDupes, BatchJob::Dupes},
}};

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
  std::vector<BatchJob> jobs;
  const auto ask = [&jobs](BatchJob job) {
    // A job asked for twice counts once, so "--dupes --dupes=json" is not taken for two jobs.
    if (std::find(jobs.begin(), jobs.end(), job) == jobs.end()) jobs.push_back(job);
  };
  bool dryRun = false;
  BatchRequest request;
  for (const std::string& parameter : parameters) {
    const std::string_view text = parameter;
    bool formatted = false;
    for (const FormattedJob& job : kFormattedJobs) {
      if (!text.starts_with(job.option)) continue;
      formatted = true;
      // What follows the option picks the format: "--report=tsv" leaves "=tsv" for Tsv, a bare
      // "--report" leaves "" for Table, and "--reports" leaves "s", which no format has, so it
      // ends in the error.
      const auto format = formatOf(text.substr(job.option.size()));
      if (!format) {
        const std::string option(job.option);
        choice.error = "Unknown format in " + parameter;
        choice.error += " (use " + option;
        choice.error += ", " + option;
        choice.error += "=tsv or " + option;
        choice.error += "=json)";
        return choice;
      }
      ask(job.job);
      // The last format given wins: "--report=tsv --report=json" prints JSON.
      request.format = *format;
    }
    if (formatted) continue;
    if (text == kAdoptDiz) {
      ask(BatchJob::AdoptDiz);
    } else if (text == kDryRun) {
      dryRun = true;
    }
  }
  if (jobs.size() > 1) {
    choice.error = "--report, --adopt-diz and --dupes cannot be run together";
    return choice;
  }
  // Without a job the request stays unset, even when "--dry-run" was given.
  if (jobs.empty()) return choice;
  request.job = jobs.front();
  request.dryRun = dryRun;
  choice.request = request;
  return choice;
}

}  // namespace pyx
