#include "backends/fltk/ImageWidget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "framework/TBitmap.h"
#include "framework/TImage.h"
#include "framework/TPicture.h"
#include "backends/fltk/BitmapImage.h"
#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {
namespace {

constexpr int BitsPerPixel = 32;

// True when the window's visual takes the image's pixels as they are: true colour with red,
// green and blue where the display format has them, 32 bits a pixel.
bool ServerTakesPixelsAsTheyAre() {
  static const bool same = [] {
    if (fl_visual == nullptr || fl_visual->c_class != TrueColor) return false;
    if (fl_visual->red_mask != 0xFF0000u || fl_visual->green_mask != 0xFF00u ||
        fl_visual->blue_mask != 0xFFu)
      return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(fl_display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
      if (formats[i].depth == fl_visual->depth) found = formats[i].bits_per_pixel == BitsPerPixel;
    }
    if (formats != nullptr) XFree(formats);
    return found;
  }();
  return same;
}

// One request straight from the image's memory: no copy, no conversion on our side.
void PutImage(const backend::BitmapImage& Image, int SrcX, int SrcY, int X, int Y, int W, int H) {
  XImage image{};
  image.width = Image.Width();
  image.height = Image.Height();
  image.format = ZPixmap;
  image.data = const_cast<char*>(reinterpret_cast<const char*>(Image.Pixels()));
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = BitsPerPixel;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = BitsPerPixel;
  image.depth = fl_visual->depth;
  image.bytes_per_line = Image.Width() * static_cast<int>(sizeof(std::uint32_t));
  image.bits_per_pixel = BitsPerPixel;
  image.red_mask = fl_visual->red_mask;
  image.green_mask = fl_visual->green_mask;
  image.blue_mask = fl_visual->blue_mask;
  XInitImage(&image);
  XPutImage(fl_display, fl_window, fl_gc, &image, SrcX, SrcY, X, Y, static_cast<unsigned>(W),
            static_cast<unsigned>(H));
}

// Any other visual: FLTK converts from red, green and blue bytes.
void DrawConverted(const backend::BitmapImage& Image, int SrcX, int SrcY, int X, int Y, int W,
                   int H) {
  std::vector<uchar> rgb(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 3);
  auto out = rgb.begin();
  for (int row = 0; row < H; ++row) {
    for (int col = 0; col < W; ++col) {
      const std::uint32_t p = Image.At(SrcX + col, SrcY + row);
      *out++ = static_cast<uchar>(p >> 16 & 0xFFu);
      *out++ = static_cast<uchar>(p >> 8 & 0xFFu);
      *out++ = static_cast<uchar>(p & 0xFFu);
    }
  }
  fl_draw_image(rgb.data(), X, Y, W, H, 3, W * 3);
}

}  // namespace

ImageWidget::ImageWidget(TImage& Image) : Fl_Widget(0, 0, 1, 1), image_(Image) {
  clear_visible_focus();
}

void ImageWidget::Erase() {
  fl_rectf(x(), y(), w(), h(), ToFlColor(image_.Color()));
}

void ImageWidget::draw() {
  Erase();
  TPicture* picture = image_.Picture();
  if (picture->Empty()) return;
  const backend::BitmapImage* image = picture->Bitmap()->Image();
  if (image == nullptr) return;
  int cx = 0;
  int cy = 0;
  int cw = 0;
  int ch = 0;
  // Only the part inside both the control and the current clip is sent to the server.
  fl_clip_box(x(), y(), std::min(w(), image->Width()), std::min(h(), image->Height()), cx, cy, cw,
              ch);
  if (cw <= 0 || ch <= 0) return;
  if (ServerTakesPixelsAsTheyAre()) {
    PutImage(*image, cx - x(), cy - y(), cx, cy, cw, ch);
  } else {
    DrawConverted(*image, cx - x(), cy - y(), cx, cy, cw, ch);
  }
}

}  // namespace vcl::fltk
