// CPU time of list, check and diff of the 256-preset bank, file reading included; and of
// the library over 100 such banks (25,600 dumps, 6.8 MB): find, dupes, and the reading
// alone as the Library screen does it.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/cli.h"
#include "cli/library_files.h"

namespace {

// PK_TESTDATA_DIR is a string literal from the build, so the paths are joined at compile time.
const std::string kBank = PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx";

// No buffer is set, so every character reaches overflow, which returns it as accepted and drops
// it. Output is formatted but never stored.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// Both output streams go to the sink. DoNotOptimize keeps each outcome so the call is not dropped.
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

// A directory of 100 copies of the 256-preset bank, made once and removed at exit.
const std::string& HundredBanks() {
  // Built on the first call only. mkdtemp fills in the XXXXXX in place, and a failure aborts
  // because none of the library benchmarks can run without the directory.
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pk-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    for (int i = 0; i < 100; ++i) {
      std::filesystem::copy_file(kBank, pattern + "/BANK" + std::to_string(i) + ".PBK");
    }
    std::atexit([] { std::filesystem::remove_all(HundredBanks()); });
    return pattern + "/";
  }();
  return directory;
}

void BM_ReadHundredBanks(benchmark::State& state) {
  const std::string& directory = HundredBanks();
  for (auto _ : state) {
    // A fresh Library on each iteration, so presets from earlier passes do not pile up in it.
    pk::Library library;
    std::vector<pk::LeftOutBank> leftOut;
    pk::AddBankDirectory(library, directory, leftOut);
    benchmark::DoNotOptimize(library.presets.data());
  }
}
void BM_FindInHundredBanks(benchmark::State& state) {
  Run(state, {"pkeeper", "find", "str", HundredBanks()});
}
void BM_DupesInHundredBanks(benchmark::State& state) {
  Run(state, {"pkeeper", "dupes", HundredBanks()});
}

}  // namespace

// Each benchmark reports milliseconds of the whole process's CPU time, so work on other threads
// counts too.
BENCHMARK(BM_ReadHundredBanks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FindInHundredBanks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DupesInHundredBanks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_List)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ListJson)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DiffSelf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DiffOther)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
