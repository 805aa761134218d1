// Start-up and memory of the real program, measured on the X server of $DISPLAY.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "bench/MapWatcher.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"

namespace {

// Unit1.dfm's layout, client coordinates: Button1's centre and the picture's top-left
// (ScrollBox1 at (24, 16) inside its 2-pixel edge).
constexpr int ButtonCentreX = 216 + 75 / 2;
constexpr int ButtonCentreY = 24 + 25 / 2;
constexpr int PictureX = 24 + 2;
constexpr int PictureY = 16 + 2;

constexpr std::chrono::seconds PictureTimeout{30};

// Button1's rectangle in the window, where the floor draws the same caption.
constexpr XRectangle ButtonArea{216, 24, 75, 25};
// A window whose drawing has stopped this long is taken as fully painted.
constexpr std::chrono::milliseconds SettledAfter{200};

// The fixture: every sample 0x0800, a uniform mid-grey, and that grey as the screen holds it.
constexpr std::uint16_t FixtureSample = 0x0800;
constexpr std::uint8_t FixtureGrey = FixtureSample >> 4;
constexpr unsigned long FixturePixel = 0x010101ul * FixtureGrey;  // 0xRRGGBB

// A folder with the fixture as 1.ima for imaview, and as a 256 x 256 PNG for feh.
class Fixture {
 public:
  Fixture() {
    folder_.Write(image::SampleFileName,
                  image::EncodeSampleFile([](int, int) { return FixtureSample; }));
    const auto pgm = folder_.Path() / "grey.pgm";
    {
      std::ofstream out(pgm, std::ios::binary);
      out << "P5\n" << image::ImageSide << ' ' << image::ImageSide << "\n255\n";
      for (int i = 0; i < image::ImageSide * image::ImageSide; ++i) {
        out.put(static_cast<char>(FixtureGrey));
      }
    }
    // feh is compared on a real PNG.
    const std::string convert = "convert '" + pgm.string() + "' '" + Png() + "'";
    if (std::system(convert.c_str()) != 0) throw std::runtime_error("ImageMagick convert failed");
  }

  std::string Dir() const { return folder_.Path().string(); }
  std::string Png() const { return (folder_.Path() / "grey.png").string(); }

 private:
  testsupport::TempDir folder_;
};

template <typename T>
double Median(std::vector<T> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n % 2 == 1
             ? static_cast<double>(Values[n / 2])
             : (static_cast<double>(Values[n / 2 - 1]) + static_cast<double>(Values[n / 2])) / 2.0;
}

double Milliseconds(std::chrono::nanoseconds Duration) {
  return std::chrono::duration<double, std::milli>(Duration).count();
}

// Start -> first window mapped; the program is ended at once.
std::chrono::nanoseconds MappedIn(bench::MapWatcher& Watcher, const std::vector<std::string>& Argv,
                                  const std::string& Directory) {
  const auto program = Watcher.Start(Argv, Directory);
  bench::MapWatcher::Stop(program.Pid);
  return program.ToMapped;
}

struct Shown {
  std::chrono::nanoseconds toMapped;
  std::chrono::nanoseconds toPaint;
  long residentKilobytes;
};

// Start -> mapped, then until Button1's area first shows what it settles on, with the
// program's resident set at that moment; the program is ended afterwards.
Shown Show(bench::MapWatcher& Watcher, const std::vector<std::string>& Argv,
           const std::string& Directory) {
  const auto program = Watcher.Start(Argv, Directory);
  try {
    const auto paint = Watcher.FollowPaint(program, ButtonArea, SettledAfter);
    bench::MapWatcher::Stop(program.Pid);
    return {program.ToMapped, paint.ToPaint, paint.ResidentKilobytes};
  } catch (...) {
    bench::MapWatcher::Stop(program.Pid);
    throw;
  }
}

// Clicks Button1 of a mapped imaview window through XTest and waits until the picture's
// top-left pixel shows the fixture's grey.
void ClickAndWaitForPicture(Display* X, Window Form) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(X, Form, DefaultRootWindow(X), 0, 0, &rootX, &rootY, &child);
  XTestFakeMotionEvent(X, -1, rootX + ButtonCentreX, rootY + ButtonCentreY, CurrentTime);
  XTestFakeButtonEvent(X, 1, True, CurrentTime);
  XTestFakeButtonEvent(X, 1, False, CurrentTime);
  XSync(X, False);

  const auto deadline = std::chrono::steady_clock::now() + PictureTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    XImage* shot = XGetImage(X, Form, PictureX, PictureY, 1, 1, AllPlanes, ZPixmap);
    if (shot != nullptr) {
      const unsigned long pixel = XGetPixel(shot, 0, 0) & 0xFFFFFF;
      XDestroyImage(shot);
      if (pixel == FixturePixel) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  throw std::runtime_error("imaview did not show the picture");
}

// A benchmark whose X server or programs fail is reported as skipped, with the reason.
template <void (*Measure)(benchmark::State&)>
void SkippingOnError(benchmark::State& State) {
  try {
    Measure(State);
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}

// Another build of imaview to measure in the same rounds, when IMAVIEW_BENCH_BEFORE names one:
// a change's figures before against after, on the same machine in the same minutes.
const char* BeforePath() {
  return std::getenv("IMAVIEW_BENCH_BEFORE");
}

// Samples by counter name; each counter reports its samples' median.
using Samples = std::map<std::string, std::vector<double>>;

void ReportMedians(benchmark::State& State, const Samples& Series) {
  for (const auto& [name, values] : Series) State.counters[name] = Median(values);
}

// The floor alone: start -> mapped, start -> "Button1" drawn, and its resident set then.
void StartupFloor(benchmark::State& State) {
  Fixture fixture;
  bench::MapWatcher watcher;
  Samples series;
  for (auto _ : State) {
    const Shown floor = Show(watcher, {STARTUP_FLOOR_PATH}, fixture.Dir());
    State.SetIterationTime(std::chrono::duration<double>(floor.toPaint).count());
    series["mapped_ms"].push_back(Milliseconds(floor.toMapped));
    series["paint_ms"].push_back(Milliseconds(floor.toPaint));
    series["VmRSS_kB"].push_back(static_cast<double>(floor.residentKilobytes));
  }
  ReportMedians(State, series);
}

// Start -> main window mapped: imaview, the floor and feh showing a 256 x 256 PNG, in turn.
// The figures to watch are the medians of the per-round ratios.
void StartupToMapped(benchmark::State& State) {
  Fixture fixture;
  bench::MapWatcher watcher;
  Samples series;
  for (auto _ : State) {
    const double imaview = Milliseconds(MappedIn(watcher, {IMAVIEW_PATH}, fixture.Dir()));
    const double floor = Milliseconds(MappedIn(watcher, {STARTUP_FLOOR_PATH}, fixture.Dir()));
    const double feh = Milliseconds(MappedIn(watcher, {"feh", fixture.Png()}, fixture.Dir()));
    State.SetIterationTime(imaview / 1000.0);
    series["imaview_ms"].push_back(imaview);
    series["floor_ms"].push_back(floor);
    series["feh_ms"].push_back(feh);
    series["ratio"].push_back(imaview / floor);
    series["ratio_feh"].push_back(imaview / feh);
    if (const char* before = BeforePath()) {
      const double old = Milliseconds(MappedIn(watcher, {before}, fixture.Dir()));
      series["before_ms"].push_back(old);
      series["before_ratio"].push_back(old / floor);
    }
  }
  ReportMedians(State, series);
}

// Start -> first complete paint (Button1's caption drawn as it stays), imaview and the floor in
// turn, and the resident set of each at that moment, before any click.
void StartupToPaint(benchmark::State& State) {
  Fixture fixture;
  bench::MapWatcher watcher;
  Samples series;
  for (auto _ : State) {
    const Shown imaview = Show(watcher, {IMAVIEW_PATH}, fixture.Dir());
    const Shown floor = Show(watcher, {STARTUP_FLOOR_PATH}, fixture.Dir());
    State.SetIterationTime(std::chrono::duration<double>(imaview.toPaint).count());
    series["imaview_ms"].push_back(Milliseconds(imaview.toPaint));
    series["floor_ms"].push_back(Milliseconds(floor.toPaint));
    series["ratio"].push_back(Milliseconds(imaview.toPaint) / Milliseconds(floor.toPaint));
    series["imaview_kB"].push_back(static_cast<double>(imaview.residentKilobytes));
    series["floor_kB"].push_back(static_cast<double>(floor.residentKilobytes));
    series["over_floor_kB"].push_back(
        static_cast<double>(imaview.residentKilobytes - floor.residentKilobytes));
    if (const char* before = BeforePath()) {
      const Shown old = Show(watcher, {before}, fixture.Dir());
      series["before_ms"].push_back(Milliseconds(old.toPaint));
      series["before_ratio"].push_back(Milliseconds(old.toPaint) / Milliseconds(floor.toPaint));
      series["before_over_floor_kB"].push_back(
          static_cast<double>(old.residentKilobytes - floor.residentKilobytes));
    }
  }
  ReportMedians(State, series);
}

void BM_StartupFloor(benchmark::State& State) {
  SkippingOnError<StartupFloor>(State);
}
BENCHMARK(BM_StartupFloor)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_StartupToMapped(benchmark::State& State) {
  SkippingOnError<StartupToMapped>(State);
}
BENCHMARK(BM_StartupToMapped)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartupToPaint(benchmark::State& State) {
  SkippingOnError<StartupToPaint>(State);
}
BENCHMARK(BM_StartupToPaint)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

// Resident memory of imaview once it shows the picture.
void ResidentAfterClick(benchmark::State& State) {
  Fixture fixture;
  bench::MapWatcher watcher;
  std::vector<long> kilobytes;
  for (auto _ : State) {
    const auto imaview = watcher.Start({IMAVIEW_PATH}, fixture.Dir());
    try {
      ClickAndWaitForPicture(watcher.XDisplay(), imaview.Mapped);
    } catch (...) {
      bench::MapWatcher::Stop(imaview.Pid);
      throw;
    }
    kilobytes.push_back(bench::MapWatcher::ResidentKilobytes(imaview.Pid));
    bench::MapWatcher::Stop(imaview.Pid);
  }
  State.counters["VmRSS_kB"] = Median(kilobytes);
}

void BM_ResidentAfterClick(benchmark::State& State) {
  SkippingOnError<ResidentAfterClick>(State);
}
BENCHMARK(BM_ResidentAfterClick)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
