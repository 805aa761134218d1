#include "backends/x11/BoxPainter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#include "backends/x11/BoxGraphics.h"

// Last: Xlib's names, from here on calls into libX11 opened at run time.
#include "XlibCalls.h"

namespace vcl::x11 {
namespace {

constexpr int BitsPerPixel = 32;
// A box is painted and sent in bands of about this many bytes: the memory stays in the heap
// (under malloc's threshold for a mapping of its own) and is used again, so a paint faults in
// few fresh pages, and the server takes in one band while the next is drawn.
constexpr std::size_t BandBytes = 64 * 1024;

// A mask's lowest bit and its width: where a channel goes in a pixel of the visual.
struct Channel {
  int shift;
  int bits;
};

Channel ChannelOf(unsigned long Mask) {
  return {std::countr_zero(Mask), std::popcount(Mask)};
}

unsigned long Scaled(std::uint32_t Byte, Channel C) {
  return C.bits >= 8 ? static_cast<unsigned long>(Byte) << (C.shift + C.bits - 8)
                     : static_cast<unsigned long>(Byte >> (8 - C.bits)) << C.shift;
}

// One request straight from the memory: no copy, no conversion.
void PutAsTheyAre(Connection& X, ::Window Xid, const backend::Rect& Box,
                  const BoxGraphics::Drawn& Pixels) {
  const Visual* visual = DefaultVisual(X.Get(), X.Screen());
  XImage image{};
  image.width = Box.w;
  image.height = Box.h;
  image.format = ZPixmap;
  image.data = const_cast<char*>(reinterpret_cast<const char*>(Pixels.Pixels));
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = BitsPerPixel;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = BitsPerPixel;
  image.depth = DefaultDepth(X.Get(), X.Screen());
  image.bytes_per_line = Pixels.Stride * static_cast<int>(sizeof(std::uint32_t));
  image.bits_per_pixel = BitsPerPixel;
  image.red_mask = visual->red_mask;
  image.green_mask = visual->green_mask;
  image.blue_mask = visual->blue_mask;
  XInitImage(&image);
  // A full socket makes Xlib wait for the server.
  const linuxui::AnswerDeadline::Scope bound(X.Deadline());
  XPutImage(X.Get(), Xid, X.Gc(), &image, 0, 0, Box.x, Box.y, static_cast<unsigned>(Box.w),
            static_cast<unsigned>(Box.h));
}

// Any other true-colour visual: pixel by pixel into the server's own format.
void PutConverted(Connection& X, ::Window Xid, const backend::Rect& Box,
                  const BoxGraphics::Drawn& Pixels) {
  Visual* visual = DefaultVisual(X.Get(), X.Screen());
  XImage* image = XCreateImage(
      X.Get(), visual, static_cast<unsigned>(DefaultDepth(X.Get(), X.Screen())), ZPixmap, 0,
      nullptr, static_cast<unsigned>(Box.w), static_cast<unsigned>(Box.h), BitsPerPixel, 0);
  if (image == nullptr) return;
  struct Destroy {
    void operator()(XImage* I) const { XDestroyImage(I); }
  };
  const std::unique_ptr<XImage, Destroy> owned(image);
  auto data = std::make_unique_for_overwrite<char[]>(
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(Box.h));
  image->data = data.get();
  const Channel red = ChannelOf(visual->red_mask);
  const Channel green = ChannelOf(visual->green_mask);
  const Channel blue = ChannelOf(visual->blue_mask);
  for (int y = 0; y < Box.h; ++y) {
    for (int x = 0; x < Box.w; ++x) {
      const std::uint32_t rgb = Pixels.Pixels[static_cast<std::size_t>(y) * Pixels.Stride + x];
      XPutPixel(image, x, y,
                Scaled(rgb >> 16 & 0xFF, red) | Scaled(rgb >> 8 & 0xFF, green) |
                    Scaled(rgb & 0xFF, blue));
    }
  }
  {
    const linuxui::AnswerDeadline::Scope bound(X.Deadline());
    XPutImage(X.Get(), Xid, X.Gc(), image, 0, 0, Box.x, Box.y, static_cast<unsigned>(Box.w),
              static_cast<unsigned>(Box.h));
  }
  image->data = nullptr;  // ours, not XDestroyImage's
}

}  // namespace

void PaintBox(Connection& X, ::Window Xid, const backend::Rect& Box, backend::TextRasterizer& Text,
              backend::SurfaceEvents& Events) {
  if (Box.Empty()) return;
  const int rowBytes = Box.w * static_cast<int>(sizeof(std::uint32_t));
  const int bandRows = std::max(1, static_cast<int>(BandBytes) / rowBytes);
  for (int top = Box.y; top < Box.Bottom(); top += bandRows) {
    const backend::Rect band{Box.x, top, Box.w, std::min(bandRows, Box.Bottom() - top)};
    BoxGraphics graphics(band, Text);
    Events.Paint(graphics, band);
    const BoxGraphics::Drawn drawn = graphics.Result();
    if (drawn.Pixels == nullptr) continue;
    if (X.PixelsAsTheyAre()) {
      PutAsTheyAre(X, Xid, band, drawn);
    } else {
      PutConverted(X, Xid, band, drawn);
    }
  }
}

}  // namespace vcl::x11
