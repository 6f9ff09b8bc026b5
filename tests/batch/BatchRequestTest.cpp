// Which batch run the command line asks for, beside the usual options.
#include "batch/BatchRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pyx {
namespace {

// Each row goes through batchChoiceOf once. When one job is asked for twice, the last spelling
// sets the format: --report=json followed by a bare --report gives Table, not Json.
TEST(BatchRequest, TheCommandLineNamesTheRunAndItsForm) {
  struct Case {
    std::vector<std::string> parameters;
    // Where this is false, the row's job, format and dryRun are never compared and only fill the
    // braces.
    bool batch;
    BatchJob job;
    ReportFormat format;
    bool dryRun;
  };
  // Rows put -A, -P and --dry-run before or after the job option, since their order must not
  // change the result.
  const std::vector<Case> cases{
      {{}, false, BatchJob::Report, ReportFormat::Table, false},
      {{"-AC:\\", "-PC:\\FILES"}, false, BatchJob::Report, ReportFormat::Table, false},
      // --dry-run alone asks for no batch run: the screen writes only on W.
      {{"--dry-run"}, false, BatchJob::Report, ReportFormat::Table, false},
      // Long options are taken as spelt, as --help is.
      {{"--REPORT"}, false, BatchJob::Report, ReportFormat::Table, false},
      {{"--report"}, true, BatchJob::Report, ReportFormat::Table, false},
      {{"-AC:\\", "--report=tsv"}, true, BatchJob::Report, ReportFormat::Tsv, false},
      {{"--report=json", "-PC:\\FILES"}, true, BatchJob::Report, ReportFormat::Json, false},
      {{"--report=json", "--report"}, true, BatchJob::Report, ReportFormat::Table, false},
      {{"--adopt-diz"}, true, BatchJob::AdoptDiz, ReportFormat::Table, false},
      {{"--dry-run", "--adopt-diz"}, true, BatchJob::AdoptDiz, ReportFormat::Table, true},
      {{"--dupes"}, true, BatchJob::Dupes, ReportFormat::Table, false},
      {{"-PC:\\FILES", "--dupes=tsv"}, true, BatchJob::Dupes, ReportFormat::Tsv, false},
      {{"--dupes=json"}, true, BatchJob::Dupes, ReportFormat::Json, false},
      {{"--dupes=json", "--dupes"}, true, BatchJob::Dupes, ReportFormat::Table, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parameters));
    const BatchChoice choice = batchChoiceOf(c.parameters);
    // Checked for rows without a batch run too: no request and no error together mean that none
    // was asked for.
    EXPECT_EQ(choice.error, "");
    // ASSERT rather than EXPECT, because the checks below dereference the optional and must not
    // run on an empty one.
    ASSERT_EQ(choice.request.has_value(), c.batch);
    if (!c.batch) continue;
    EXPECT_EQ(choice.request->job, c.job);
    EXPECT_EQ(choice.request->format, c.format);
    EXPECT_EQ(choice.request->dryRun, c.dryRun);
  }
}

TEST(BatchRequest, OptionsThatDoNotFitTogetherAreAnError) {
  // The message for jobs that clash names all three in a fixed order, whichever two were given and
  // in whatever order. --reports counts as a misspelt format of --report, so it is an error and
  // not passed over as --REPORT is.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--report=xml"},
       "Unknown format in --report=xml (use --report, --report=tsv or --report=json)"},
      {{"--reports"}, "Unknown format in --reports (use --report, --report=tsv or --report=json)"},
      {{"--dupes=csv"}, "Unknown format in --dupes=csv (use --dupes, --dupes=tsv or --dupes=json)"},
      {{"--report", "--adopt-diz"}, "--report, --adopt-diz and --dupes cannot be run together"},
      {{"--dupes", "--report"}, "--report, --adopt-diz and --dupes cannot be run together"},
      {{"--adopt-diz", "--dupes=json"}, "--report, --adopt-diz and --dupes cannot be run together"},
  };
  for (const auto& [parameters, error] : cases) {
    const BatchChoice choice = batchChoiceOf(parameters);
    EXPECT_EQ(choice.error, error);
    // An error comes with no request, even when one of the options, such as --adopt-diz, would be
    // valid alone.
    EXPECT_FALSE(choice.request.has_value());
  }
}

}  // namespace
}  // namespace pyx
