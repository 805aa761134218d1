// The least any X client must spend on the click: read the file whole, map bits 4-11 of each
// sample to a 32-bit grey pixel, send the picture with one XPutImage and wait for the server.
// No toolkit, no framework: compare BM_ButtonClick with it from the same run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FormDriver.h"
#include "TempDir.h"
#include "image/ImageConstants.h"

namespace {

using image::ImageSide;

struct DisplayCloser {
  void operator()(Display* D) const { XCloseDisplay(D); }
};

// XDestroyImage would free the pixels, which the vector owns.
struct ImageReleaser {
  void operator()(XImage* Image) const {
    Image->data = nullptr;
    XDestroyImage(Image);
  }
};

void BM_ClickFloor(benchmark::State& State) {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (display == nullptr) {
    State.SkipWithError("needs an X server (make bench starts one)");
    return;
  }
  Display* d = display.get();
  const int screen = DefaultScreen(d);
  if (DefaultDepth(d, screen) < 24) {
    State.SkipWithError("needs a 24-bit screen");
    return;
  }
  const testsupport::TempDir folder;
  const std::string file =
      folder
          .Write(image::SampleFileName,
                 uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }))
          .string();

  const Window window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, ImageSide, ImageSide, 0,
                                            0, WhitePixel(d, screen));
  XSelectInput(d, window, ExposureMask);
  XMapWindow(d, window);
  XEvent event;
  XWindowEvent(d, window, ExposureMask, &event);
  const GC gc = XCreateGC(d, window, 0, nullptr);

  std::vector<std::uint8_t> samples(image::SampleBytes);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(ImageSide) * ImageSide);
  const std::unique_ptr<XImage, ImageReleaser> image(XCreateImage(
      d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap, 0,
      reinterpret_cast<char*>(pixels.data()), ImageSide, ImageSide, 32, 0));

  for (auto _ : State) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    const ssize_t got = ::read(fd, samples.data(), samples.size());
    ::close(fd);
    if (got != image::SampleBytes) {
      State.SkipWithError("cannot read the sample file");
      break;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const unsigned sample = static_cast<unsigned>(samples[2 * i] << 8 | samples[2 * i + 1]);
      const std::uint32_t grey = (sample >> 4) & 0xFF;
      pixels[i] = grey << 16 | grey << 8 | grey;
    }
    XPutImage(d, window, gc, image.get(), 0, 0, 0, 0, ImageSide, ImageSide);
    XSync(d, False);
  }

  XFreeGC(d, gc);
  XDestroyWindow(d, window);
}
BENCHMARK(BM_ClickFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
