#pragma once

// How the benchmarks print their figures: a figure against its target, a
// figure on its own, the median of repetitions, and the line that ends a
// report with whether every target was met.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace pyx::bench {

// A figure against its target; whether it met it.
inline bool printRatio(const std::string& what, double value, double limit, const char* unit = "") {
  const bool met = value <= limit;
  std::printf("%-60s %7.2f%s  (target <= %g%s) %s\n", what.c_str(), value, unit, limit, unit,
              met ? "met" : "MISSED");
  return met;
}

// A figure that has no target of its own.
inline void printFigure(const std::string& what, double value, const char* unit = "") {
  std::printf("%-60s %7.2f%s\n", what.c_str(), value, unit);
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The targets of one report, printed as they come and summed up at the end.
class Targets {
 public:
  void ratio(const std::string& what, double value, double limit, const char* unit = "") {
    if (!printRatio(what, value, limit, unit)) ++missed_;
  }
  void printVerdict() const {
    std::printf("\n%s\n", missed_ == 0 ? "Every target met." : "Some targets MISSED.");
  }

 private:
  int missed_ = 0;
};

// A whole benchmark program's run: its status, or 1 with what stopped it on
// standard error, after the program's name.
template <typename Run>
int runReporting(const char* program, Run&& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program, error.what());
    return 1;
  }
}

}  // namespace pyx::bench
