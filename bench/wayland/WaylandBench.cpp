// The program against Wayland floors in headless sway (make bench): start -> first frame on
// the screen and the resident set then, against a bare wl_shm + FreeType client
// (StartupFloor.cpp); the click against a bare client's press (WaylandClickFloor.h), on wall
// and CPU time for each code path. Both timings of the click end at the reply to a
// wl_display.sync sent after the commit.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FormDriver.h"
#include "ObservedBackend.h"
#include "TempDir.h"
#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "backends/wayland/Surface.h"
#include "bench/ClickTimes.h"
#include "bench/CodePathLimit.h"
#include "bench/wayland/FrameWatcher.h"
#include "bench/wayland/WaylandClickFloor.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
#include "framework/drawn/FormView.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace {

using Reading = bench::ClickTimes::Reading;
using bench::Median;

using namespace std::chrono_literals;

constexpr std::int64_t ClicksPerRun = 400;
constexpr auto FrameTime = 17ms;                 // headless sway's 60 Hz
constexpr std::uint16_t FixtureSample = 0x0800;  // a uniform mid-grey

double Milliseconds(std::chrono::nanoseconds Duration) {
  return std::chrono::duration<double, std::milli>(Duration).count();
}

vcl::wayland::Backend* Wayland() {
  vcl::backend::Backend* current = &vcl::backend::Current();
  if (const fwtest::ObservedBackend* observed = fwtest::ObservedBackend::Installed()) {
    current = &observed->Inner();
  }
  return dynamic_cast<vcl::wayland::Backend*>(current);
}

const vcl::wayland::Surface& FormSurface() {
  const vcl::backend::SurfaceWindow& surface =
      dynamic_cast<const vcl::drawn::FormView&>(ui::Form1->FormView()).Surface();
  const fwtest::ObservedSurface* observed = fwtest::ObservedBackend::Of(surface);
  return dynamic_cast<const vcl::wayland::Surface&>(observed != nullptr ? observed->Inner()
                                                                        : surface);
}

// Start -> first frame of imaview and of the floor in turn, with each one's resident set then.
void BM_WaylandStartupToFrame(benchmark::State& State) {
  if (Wayland() == nullptr) {
    State.SkipWithError("needs a Wayland compositor (make bench starts sway)");
    return;
  }
  try {
    testsupport::TempDir folder;
    folder.Write(image::SampleFileName,
                 image::EncodeSampleFile([](int, int) { return FixtureSample; }));
    const std::string dir = folder.Path().string();
    std::map<std::string, std::vector<double>> series;
    for (auto _ : State) {
      const auto imaview = bench::FrameWatcher::Start({IMAVIEW_PATH}, dir);
      bench::FrameWatcher::Stop(imaview.Pid);
      const auto floor = bench::FrameWatcher::Start({WAYLAND_FLOOR_PATH}, dir);
      bench::FrameWatcher::Stop(floor.Pid);
      State.SetIterationTime(std::chrono::duration<double>(imaview.ToFrame).count());
      series["imaview_ms"].push_back(Milliseconds(imaview.ToFrame));
      series["floor_ms"].push_back(Milliseconds(floor.ToFrame));
      series["ratio"].push_back(Milliseconds(imaview.ToFrame) / Milliseconds(floor.ToFrame));
      series["imaview_kB"].push_back(static_cast<double>(imaview.ResidentKilobytes));
      series["floor_kB"].push_back(static_cast<double>(floor.ResidentKilobytes));
      series["over_floor_kB"].push_back(
          static_cast<double>(imaview.ResidentKilobytes - floor.ResidentKilobytes));
    }
    for (const auto& [name, values] : series) State.counters[name] = Median(values);
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK(BM_WaylandStartupToFrame)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

// Space on Button1 to the new picture committed and the compositor's reply to a sync after it.
// Before each click the form's previous frame has been taken (its callback came) and a frame's
// time has passed, so that the click draws at once, as a click after a pause does.
void BM_WaylandButtonClick(benchmark::State& State, bench::CodePath Path) {
  if (!bench::CpuRuns(Path)) {
    State.SkipWithError(
        ("skipped: no " + bench::NameOf(Path) + " path on this CPU or in this build").c_str());
    return;
  }
  vcl::wayland::Backend* wayland = Wayland();
  if (wayland == nullptr) {
    State.SkipWithError("needs a Wayland compositor (make bench starts sway)");
    return;
  }
  try {
    const bench::CodePathLimit limit(Path);
    uitest::FormDriver form;
    form.WriteSampleFile(uitest::SampleFile([](int, int) { return FixtureSample; }));
    // The first click brings the picture and its scroll bars: the ones measured repeat it. It
    // comes before the floor's window, which sway tiles beside the form for a while.
    form.ClickButton();
    bench::ClickTimes times;
    {
      bench::WaylandClickFloor floor;
      for (std::int64_t i = 0; i < State.max_iterations; ++i) {
        const Reading start = Reading::Now();
        floor.Press(Path);
        times.AddFloor(Reading::Now() - start);
      }
    }
    wl_display* display = wayland->Display().Display();
    bool drawn = true;
    for (auto _ : State) {
      State.PauseTiming();
      // A frame's time more, for the compositor to give back the buffer before the last.
      for (const auto settled = std::chrono::steady_clock::now() + FrameTime;
           FormSurface().Drawing() || FormSurface().Waiting() ||
           std::chrono::steady_clock::now() < settled;) {
        const auto wake = wayland->StartTimer(1ms, [] {});
        wayland->WaitForEvents();
        wayland->StopTimer(wake);
      }
      State.ResumeTiming();
      const Reading start = Reading::Now();
      form.SendKey(vcl::TKey::Space);
      wayland->ProcessEvents();
      // Drawn: a frame is out (none was before the click), or came back already.
      const bool committed = FormSurface().Drawing() || !FormSurface().Waiting();
      wl_display_roundtrip(display);
      const Reading click = Reading::Now() - start;
      drawn = drawn && committed;
      State.SetIterationTime(click.wall / 1e6);
      times.AddClick(click);
    }
    times.Report(State);
    if (ui::Form1->Image1->Picture()->Empty()) State.SkipWithError("the click showed no picture");
    if (!drawn) State.SkipWithError("a click committed no frame");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK_CAPTURE(BM_WaylandButtonClick, sse2, bench::CodePath::Sse2)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WaylandButtonClick, avx2, bench::CodePath::Avx2)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WaylandButtonClick, avx512, bench::CodePath::Avx512)
    ->UseManualTime()
    ->Iterations(ClicksPerRun)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
