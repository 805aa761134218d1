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

// Resident set of a process in kB, from /proc/<pid>/status.
long ResidentKilobytes(pid_t Pid) {
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      break;
    }
    status.ignore(4096, '\n');
  }
  return value;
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

// Start -> main window mapped, imaview against feh showing a 256 x 256 PNG, in alternating runs.
// The figure to watch is the median of the per-pair ratios (imaview / feh).
void StartupToMapped(benchmark::State& State) {
  Fixture fixture;
  bench::MapWatcher watcher;
  std::vector<double> imaviewMs;
  std::vector<double> fehMs;
  std::vector<double> ratios;
  for (auto _ : State) {
    const auto imaview = watcher.Start({IMAVIEW_PATH}, fixture.Dir());
    bench::MapWatcher::Stop(imaview.Pid);
    const auto feh = watcher.Start({"feh", fixture.Png()}, fixture.Dir());
    bench::MapWatcher::Stop(feh.Pid);
    State.SetIterationTime(std::chrono::duration<double>(imaview.ToMapped).count());
    imaviewMs.push_back(Milliseconds(imaview.ToMapped));
    fehMs.push_back(Milliseconds(feh.ToMapped));
    ratios.push_back(imaviewMs.back() / fehMs.back());
  }
  State.counters["imaview_ms"] = Median(imaviewMs);
  State.counters["feh_ms"] = Median(fehMs);
  State.counters["ratio"] = Median(ratios);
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

void BM_StartupToMapped(benchmark::State& State) {
  SkippingOnError<StartupToMapped>(State);
}
BENCHMARK(BM_StartupToMapped)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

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
    kilobytes.push_back(ResidentKilobytes(imaview.Pid));
    bench::MapWatcher::Stop(imaview.Pid);
  }
  State.counters["VmRSS_kB"] = Median(kilobytes);
}

void BM_ResidentAfterClick(benchmark::State& State) {
  SkippingOnError<ResidentAfterClick>(State);
}
BENCHMARK(BM_ResidentAfterClick)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
