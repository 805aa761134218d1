/*
 * Draws rectangles, lines, pictures and text through FLTK and X, and measures text in the same
 * fonts. Colours pass through UseColour, which remembers the last one, while the font is selected
 * anew for each measurement and each run drawn. Pictures are cut to their own bounds and to the
 * clip, then go straight to X or through a converted copy. A pushed clip limits the drawing that
 * follows until its pop.
 */
#include "backends/fltk/Graphics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "backends/fltk/FontMapping.h"
#include "framework/BitmapImage.h"

namespace vcl::fltk {
namespace {

constexpr int BitsPerPixel = 32;

// True when the window's visual takes the image's pixels as they are: true colour with red,
// green and blue where the display format has them, 32 bits a pixel.
bool ServerTakesPixelsAsTheyAre() {
  // Worked out once and kept, so the display must be open before the first call: a null visual
  // would fix the answer at false.
  static const bool same = [] {
    if (fl_visual == nullptr || fl_visual->c_class != TrueColor) return false;
    if (fl_visual->red_mask != 0xFF0000u || fl_visual->green_mask != 0xFF00u ||
        fl_visual->blue_mask != 0xFFu)
      return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(fl_display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
      // Depth is not storage size: a depth of 24 may be stored in 24 or 32 bits, and only 32
      // matches the image's layout.
      if (formats[i].depth == fl_visual->depth) found = formats[i].bits_per_pixel == BitsPerPixel;
    }
    if (formats != nullptr) XFree(formats);
    return found;
  }();
  return same;
}

// One request straight from the image's memory: no copy, no conversion on our side.
void PutImage(const BitmapImage& Image, int SrcX, int SrcY, int X, int Y, int W, int H) {
  XImage image{};
  image.width = Image.Width();
  image.height = Image.Height();
  image.format = ZPixmap;
  // XImage wants a mutable pointer, but XPutImage only reads. The pixels stay the image's own, so
  // the XImage is never destroyed through Xlib.
  image.data = const_cast<char*>(reinterpret_cast<const char*>(Image.Pixels()));
  // The pixels are 32-bit words in this machine's byte order; Xlib swaps them if the server's
  // order differs.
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
  // Fills in the XImage's function table from the fields above, so it has to follow them.
  XInitImage(&image);
  XPutImage(fl_display, fl_window, fl_gc, &image, SrcX, SrcY, X, Y, static_cast<unsigned>(W),
            static_cast<unsigned>(H));
}

// Any other visual: FLTK converts from red, green and blue bytes.
void DrawConverted(const BitmapImage& Image, int SrcX, int SrcY, int X, int Y, int W, int H) {
  // Rows are packed without padding: 10 pixels take 30 bytes, the W * 3 given to fl_draw_image.
  std::vector<uchar> rgb(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 3);
  const std::uint32_t* pixels = Image.Pixels();
  auto out = rgb.begin();
  for (int row = 0; row < H; ++row) {
    for (int col = 0; col < W; ++col) {
      // Source rows are a full image width apart, not W. A pixel 0x00102030 becomes the bytes
      // 0x10, 0x20, 0x30.
      const std::uint32_t p =
          pixels[static_cast<std::size_t>(SrcY + row) * static_cast<std::size_t>(Image.Width()) +
                 static_cast<std::size_t>(SrcX + col)];
      *out++ = static_cast<uchar>(p >> 16 & 0xFFu);
      *out++ = static_cast<uchar>(p >> 8 & 0xFFu);
      *out++ = static_cast<uchar>(p & 0xFFu);
    }
  }
  fl_draw_image(rgb.data(), X, Y, W, H, 3, W * 3);
}

}  // namespace

void Graphics::UseColour(backend::Rgb Colour) {
  // The starting value has its top byte set, so even white, 0xFFFFFF, differs from it and is sent
  // the first time. The memory holds only while nothing else changes FLTK's colour.
  if (Colour == colour_) return;
  colour_ = Colour;
  fl_color(static_cast<uchar>(Colour >> 16), static_cast<uchar>(Colour >> 8),
           static_cast<uchar>(Colour));
}

void Graphics::FillRect(const backend::Rect& Box, backend::Rgb Colour) {
  if (Box.Empty()) return;
  UseColour(Colour);
  fl_rectf(Box.x, Box.y, Box.w, Box.h);
}

void Graphics::Line(backend::Point From, backend::Point To, backend::Rgb Colour) {
  UseColour(Colour);
  if (From.y == To.y) {
    fl_xyline(From.x, From.y, To.x);
  } else if (From.x == To.x) {
    fl_yxline(From.x, From.y, To.y);
  } else {
    fl_line(From.x, From.y, To.x, To.y);
  }
}

void Graphics::FocusRect(const backend::Rect& Box) {
  if (Box.Empty()) return;
  UseColour(0x000000);
  fl_line_style(FL_DOT);
  fl_rect(Box.x, Box.y, Box.w, Box.h);
  // The line style stays in force in FLTK, so without this reset later lines would be dotted too.
  fl_line_style(0);
}

void Graphics::DrawImage(const BitmapImage& Image, const backend::Rect& Source, backend::Point At) {
  // Cutting Source to the image keeps both pixel readers inside its memory. With Source starting
  // at x = -10 and At.x = 5, the cut source starts at 0 and x becomes 15, so the visible pixels
  // keep their place.
  const backend::Rect source = Intersection(Source, {0, 0, Image.Width(), Image.Height()});
  int cx = 0;
  int cy = 0;
  int cw = 0;
  int ch = 0;
  // Only the part inside the current clip is sent to the server.
  const int x = At.x + source.x - Source.x;
  const int y = At.y + source.y - Source.y;
  fl_clip_box(x, y, source.w, source.h, cx, cy, cw, ch);
  if (cw <= 0 || ch <= 0) return;
  // What the clip cuts off on the left and top is skipped in the source as well: with x = 15 and a
  // clip starting at 20, reading starts 5 pixels further in.
  const int fromX = source.x + cx - x;
  const int fromY = source.y + cy - y;
  if (ServerTakesPixelsAsTheyAre()) {
    PutImage(Image, fromX, fromY, cx, cy, cw, ch);
  } else {
    DrawConverted(Image, fromX, fromY, cx, cy, cw, ch);
  }
}

backend::TextExtent MeasureRun(const backend::FontSpec& Font, std::string_view Utf8) {
  fl_font(ToFlFont(Font), Font.PixelSize);
  // The font must be selected first, as these metrics are the current font's. Empty text still
  // gets the line's metrics, with width 0.
  backend::TextExtent extent{0, fl_height() - fl_descent(), fl_descent()};
  if (!Utf8.empty()) extent.Width = static_cast<int>(fl_width(Utf8.data(), static_cast<int>(Utf8.size())));
  return extent;
}

backend::TextExtent Graphics::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  return MeasureRun(Font, Utf8);
}

backend::TextExtent Graphics::MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) {
  backend::TextExtent extent = MeasureRun(Font, Utf8);
  if (Utf8.empty()) return extent;
  const int length = static_cast<int>(Utf8.size());
  int dx = 0;
  int dy = 0;
  int w = 0;
  int h = 0;
  // Measures in the font that MeasureRun has just selected.
  fl_text_extents(Utf8.data(), length, dx, dy, w, h);
  if (w > 0) {
    // Ink beyond the advance box on either side: dx = -2, w = 30 and an advance of 25 give 2 on
    // the left and 3 on the right.
    extent.InkLeft = std::max(0, -dx);
    extent.InkRight = std::max(0, dx + w - extent.Width);
  }
  return extent;
}

void Graphics::DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline,
                        std::string_view Utf8, backend::Rgb Colour) {
  if (Utf8.empty()) return;
  // Selected each time, since a measurement may have left another font current.
  fl_font(ToFlFont(Font), Font.PixelSize);
  UseColour(Colour);
  fl_draw(Utf8.data(), static_cast<int>(Utf8.size()), Baseline.x, Baseline.y);
}

void Graphics::PushClip(const backend::Rect& Box) {
  // FLTK intersects the box with the clip already in force, so a nested clip can only narrow it.
  // Each push needs one PopClip.
  fl_push_clip(Box.x, Box.y, Box.w, Box.h);
}

void Graphics::PopClip() {
  fl_pop_clip();
}

}  // namespace vcl::fltk
