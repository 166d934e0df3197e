#include "bench/figures.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

namespace tarvo::bench {
namespace {

struct GrowthFigure {
  std::string name;
  std::string small_run, large_run;
};

std::vector<GrowthFigure>& Figures() {
  static std::vector<GrowthFigure> figures;
  return figures;
}

// Keeps each run's time per iteration, by the run's name.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

Growth::Growth(std::string name, void (*function)(benchmark::State&), int base) {
  const std::string small = name + "/" + std::to_string(base);
  const std::string large = name + "/" + std::to_string(base * 10);
  benchmark::RegisterBenchmark(name.c_str(), function)->Arg(base)->Arg(base * 10)->Unit(benchmark::kMillisecond);
  Figures().push_back({name, small, large});
}

}  // namespace tarvo::bench

int main(int argc, char** argv) {
  using namespace tarvo::bench;
  const std::string output = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  std::ofstream file;
  if (!output.empty()) file.open(output);
  std::ostream& out = output.empty() ? std::cout : file;
  for (const GrowthFigure& figure : Figures()) {
    const double small = collector.times[figure.small_run];
    const double large = collector.times[figure.large_run];
    if (small > 0) out << figure.name << ' ' << large / small << '\n';
  }
  return 0;
}
