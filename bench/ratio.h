#pragma once
// Benchmarks that compare themselves with a baseline in the same run: after the benchmarks
// have run, each pair's ratio is printed with the bound it should keep.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TBenchRatio {
  std::string Numerator, Denominator;  // benchmark names as printed ("BM_Fill/10000")
  std::string What;                    // what the ratio says
  double Bound;  // 0: none
  bool AtMost;   // the ratio should stay at or below Bound (else at or above)
};

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Processor time per iteration (steadier on a busy machine), by the name without the
  // repetition suffix; with --benchmark_repetitions the median of the repetitions.
  std::map<std::string, double> Seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      const double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !Medians.count(name)) Seconds[name] = seconds;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        Seconds[name] = seconds;
        Medians.insert(name);
      }
    }
  }

 private:
  std::set<std::string> Medians;
};

// Runs the registered benchmarks and prints the ratios; answers 0.
inline int RunWithRatios(int argc, char** argv, const std::vector<TBenchRatio>& ratios) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const TBenchRatio& q : ratios) {
    auto n = reporter.Seconds.find(q.Numerator), d = reporter.Seconds.find(q.Denominator);
    if (n == reporter.Seconds.end() || d == reporter.Seconds.end() || d->second <= 0) continue;
    const double ratio = n->second / d->second;
    if (q.Bound <= 0) {  // a figure to read, with no bound
      std::printf("ratio %s = %.3f (%s / %s)\n", q.What.c_str(), ratio, q.Numerator.c_str(), q.Denominator.c_str());
      continue;
    }
    const bool kept = q.AtMost ? ratio <= q.Bound : ratio >= q.Bound;
    std::printf("ratio %s = %.3f (%s / %s; wanted %s %.2f): %s\n", q.What.c_str(), ratio, q.Numerator.c_str(),
                q.Denominator.c_str(), q.AtMost ? "<=" : ">=", q.Bound, kept ? "kept" : "NOT KEPT");
  }
  benchmark::Shutdown();
  return 0;
}
