// CPU time of list, check and diff of the 256-preset bank, file reading included.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "cli/cli.h"

namespace {

const std::string kBank = PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx";

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    const pk::CliOutcome outcome = pk::RunCli(args, {out, out, false});
    benchmark::DoNotOptimize(outcome);
  }
}

void BM_List(benchmark::State& state) {
  Run(state, {"pkeeper", "list", kBank});
}
void BM_ListJson(benchmark::State& state) {
  Run(state, {"pkeeper", "list", "--json", kBank});
}
void BM_Check(benchmark::State& state) {
  Run(state, {"pkeeper", "check", kBank});
}
void BM_DiffSelf(benchmark::State& state) {
  Run(state, {"pkeeper", "diff", kBank, kBank});
}
void BM_DiffOther(benchmark::State& state) {
  Run(state, {"pkeeper", "diff", kBank, PK_TESTDATA_DIR "/proteus/Proteus1Presets.syx"});
}

}  // namespace

BENCHMARK(BM_List)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ListJson)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DiffSelf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DiffOther)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
