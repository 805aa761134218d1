// The whole click in an X server: from the key press on Button1 to the new picture repainted
// and flushed to the server, for each code path the CPU runs. Each repetition first presses the
// floor (bench/ClickFloor.h) as often as it then clicks, on the same server, so that both meet
// the same machine; the ratios are the clicks' median over the floor's, on wall and CPU time.
// The floor runs before the clicks, not between them: its allocations would change the heap
// the click meets. The click goes through the window driver only, so it reads the same on any
// backend.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "FormDriver.h"
#include "bench/ClickFloor.h"
#include "bench/ClickTimes.h"
#include "bench/CodePathLimit.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
// X.h (through ClickFloor.h) names mouse button 1 "Button1", which would rewrite the form's field.
#undef Button1
#include "ui/Unit1.h"

namespace {

using Reading = bench::ClickTimes::Reading;

// Clicks per repetition, and as many presses of the floor before them.
constexpr std::int64_t ClicksPerRun = 400;

long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_ButtonClick(benchmark::State& State, bench::CodePath Path) {
  if (!bench::CpuRuns(Path)) {
    State.SkipWithError(
        ("skipped: no " + bench::NameOf(Path) + " path on this CPU or in this build").c_str());
    return;
  }
  if (std::getenv("DISPLAY") == nullptr) {
    State.SkipWithError("needs an X server (make bench starts one)");
    return;
  }
  try {
    const bench::CodePathLimit limit(Path);
    // The main window as start-up makes it, in its own folder with a mid-grey 1.ima.
    uitest::FormDriver form;
    form.WriteSampleFile(uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }));
    bench::ClickTimes times;
    long floorFaults = 0;
    {
      // The floor's presses first, as many as the clicks below, on the same server.
      bench::ClickFloor floor;
      for (std::int64_t i = 0; i < State.max_iterations; ++i) {
        const long faultsBefore = MinorFaults();
        const Reading start = Reading::Now();
        floor.Press(Path);
        floorFaults += MinorFaults() - faultsBefore;
        times.AddFloor(Reading::Now() - start);
      }
    }
    long faults = 0;
    for (auto _ : State) {
      const long faultsBefore = MinorFaults();
      const Reading start = Reading::Now();
      form.SendKey(vcl::TKey::Space);
      form.Flush();  // drawn and on the screen
      const Reading click = Reading::Now() - start;
      faults += MinorFaults() - faultsBefore;
      State.SetIterationTime(click.wall / 1e6);
      times.AddClick(click);
    }
    // Page faults per click and per press: fresh memory that the kernel has to map.
    const auto perPress = [](long Count, std::int64_t Times) {
      return static_cast<double>(Count) / static_cast<double>(std::max<std::int64_t>(Times, 1));
    };
    State.counters["faults"] = perPress(faults, State.iterations());
    State.counters["floor_faults"] = perPress(floorFaults, State.max_iterations);
    times.Report(State);
    if (ui::Form1->Image1->Picture()->Empty()) State.SkipWithError("the click showed no picture");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK_CAPTURE(BM_ButtonClick, sse2, bench::CodePath::Sse2)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ButtonClick, avx2, bench::CodePath::Avx2)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ButtonClick, avx512, bench::CodePath::Avx512)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
