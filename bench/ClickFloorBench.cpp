// The least any X client must spend on the click (bench/ClickFloor.h), alone, for each code
// path the CPU runs. BM_ButtonClick reports its ratio to the same floor, measured in turn with
// the click.
#include <benchmark/benchmark.h>

#include <exception>

#include "bench/ClickFloor.h"
#include "bench/CodePathLimit.h"

namespace {

void BM_ClickFloor(benchmark::State& State, bench::CodePath Path) {
  if (!bench::CpuRuns(Path)) {
    State.SkipWithError(
        ("skipped: no " + bench::NameOf(Path) + " path on this CPU or in this build").c_str());
    return;
  }
  try {
    bench::ClickFloor floor;
    for (auto _ : State) floor.Press(Path);
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK_CAPTURE(BM_ClickFloor, sse2, bench::CodePath::Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickFloor, avx2, bench::CodePath::Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickFloor, avx512, bench::CodePath::Avx512)->Unit(benchmark::kMicrosecond);

}  // namespace
