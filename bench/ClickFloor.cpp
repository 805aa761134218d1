/*
 * Performs a click's bare work with plain Xlib calls. The constructor prepares what all presses
 * share: a sample file and an exposed window with its GC. Each press then reads the file, maps it
 * to pixels and draws them, and holds its blocks only until it returns or throws.
 */
#include "bench/ClickFloor.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "FormDriver.h"
#include "bench/GreyMapping.h"
#include "image/ImageConstants.h"

namespace bench {
namespace {

using image::ImageSide;

constexpr std::size_t PixelCount = static_cast<std::size_t>(ImageSide) * ImageSide;

struct Freer {
  void operator()(void* Block) const { std::free(Block); }
};

// XDestroyImage frees the pixels too.
struct ImageDestroyer {
  void operator()(XImage* Image) const { XDestroyImage(Image); }
};

}  // namespace

ClickFloor::ClickFloor() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("needs an X server (make bench starts one)");
  Display* d = display_.get();
  const int screen = DefaultScreen(d);
  // The mapping writes eight bits per colour channel, which shallower screens cannot take.
  if (DefaultDepth(d, screen) < 24) throw std::runtime_error("needs a 24-bit screen");
  file_ = folder_
              .Write(image::SampleFileName,
                     uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }))
              .string();
  window_ = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, ImageSide, ImageSide, 0, 0,
                                WhitePixel(d, screen));
  // Selected before mapping: otherwise the first Expose could be missed and the wait below would
  // never end.
  XSelectInput(d, window_, ExposureMask);
  XMapWindow(d, window_);
  XEvent event;
  XWindowEvent(d, window_, ExposureMask, &event);
  gc_ = XCreateGC(d, window_, 0, nullptr);
}

// The display is a member, so it closes only after this body has freed what was made on it.
ClickFloor::~ClickFloor() {
  XFreeGC(display_.get(), gc_);
  XDestroyWindow(display_.get(), window_);
}

void ClickFloor::Press(CodePath Path) {
  Display* d = display_.get();
  const std::unique_ptr<std::uint8_t, Freer> samples(
      static_cast<std::uint8_t*>(std::malloc(image::SampleBytes)));
  const int fd = ::open(file_.c_str(), O_RDONLY);
  const ssize_t got = fd >= 0 ? ::read(fd, samples.get(), image::SampleBytes) : -1;
  if (fd >= 0) ::close(fd);
  // One check covers a failed allocation, open or read, and a short file.
  if (samples == nullptr || got != image::SampleBytes) {
    throw std::runtime_error("cannot read the sample file");
  }

  // From malloc, because XDestroyImage releases the pixels with free.
  auto* pixels = static_cast<std::uint32_t*>(std::malloc(PixelCount * sizeof(std::uint32_t)));
  if (pixels == nullptr) throw std::runtime_error("out of memory");
  MapGreys(Path, samples.get(), pixels);
  const int screen = DefaultScreen(d);
  const std::unique_ptr<XImage, ImageDestroyer> image(
      XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                   ZPixmap, 0, reinterpret_cast<char*>(pixels), ImageSide, ImageSide, 32, 0));
  // No image took the pixels over, so they are freed here.
  if (image == nullptr) {
    std::free(pixels);
    throw std::runtime_error("XCreateImage failed");
  }
  XPutImage(d, window_, gc_, image.get(), 0, 0, 0, 0, ImageSide, ImageSide);
  // Waits until the server has processed the picture; a flush would only send it.
  XSync(d, False);
}

}  // namespace bench
