#pragma once

// What the benchmarks share in reporting: a reporter that keeps the figures
// of every run (the median where there are repetitions) for the ratios printed
// after the runs (support/Targets.h).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/Targets.h"

namespace pyx::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = median ? run.run_name.str() : run.benchmark_name();
      if (!median && fromMedian_.contains(name)) continue;
      if (median) fromMedian_.insert(name);
      times_[name] = run.GetAdjustedRealTime();
      for (const auto& [counterName, counter] : run.counters) {
        counters[name][counterName] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of the run of this name; 0 when there was none.
  double time(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }
  // The time of the first run whose name begins so; 0 when there was none.
  double timeStartingWith(const std::string& prefix) const {
    for (const auto& [name, t] : times_) {
      if (name.starts_with(prefix)) return t;
    }
    return 0.0;
  }

  // Each run's counters, by the run's name.
  std::map<std::string, std::map<std::string, double>> counters;

 private:
  std::map<std::string, double> times_;
  std::set<std::string> fromMedian_;
};

}  // namespace pyx::bench
