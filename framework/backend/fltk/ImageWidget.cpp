#include "framework/backend/fltk/ImageWidget.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "framework/TBitmap.h"
#include "framework/TImage.h"
#include "framework/TPicture.h"
#include "framework/backend/fltk/BitmapImage.h"

namespace vcl::detail {
namespace {

constexpr int BytesPerPixel = 4;  // COLORREF: red, green, blue, unused (lowest byte first)

}  // namespace

ImageWidget::ImageWidget(TImage& Image) : Fl_Widget(0, 0, 1, 1), image_(Image) {
  clear_visible_focus();
}

void ImageWidget::draw() {
  TPicture* picture = image_.Picture();
  if (picture->Empty()) return;
  const backend::BitmapImage* image = picture->Bitmap()->Image();
  if (image == nullptr) return;
  const std::uint32_t* pixels = image->Pixels();
  const int pw = image->Width();
  int cx = 0;
  int cy = 0;
  int cw = 0;
  int ch = 0;
  // Only the part inside both the control and the current clip is sent to the server.
  fl_clip_box(x(), y(), std::min(w(), pw), std::min(h(), image->Height()), cx, cy, cw, ch);
  if (cw <= 0 || ch <= 0) return;
  const std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(cy - y()) * pw + (cx - x());
  if constexpr (std::endian::native == std::endian::little) {
    // In memory a COLORREF already reads R, G, B, 0.
    fl_draw_image(reinterpret_cast<const uchar*>(first), cx, cy, cw, ch, BytesPerPixel,
                  pw * BytesPerPixel);
  } else {
    std::vector<uchar> rgb(static_cast<std::size_t>(cw) * ch * 3);
    auto out = rgb.begin();
    for (int row = 0; row < ch; ++row) {
      for (int col = 0; col < cw; ++col) {
        const std::uint32_t c = first[static_cast<std::ptrdiff_t>(row) * pw + col];
        *out++ = static_cast<uchar>(c & 0xFFu);
        *out++ = static_cast<uchar>((c >> 8) & 0xFFu);
        *out++ = static_cast<uchar>((c >> 16) & 0xFFu);
      }
    }
    fl_draw_image(rgb.data(), cx, cy, cw, ch, 3, cw * 3);
  }
}

}  // namespace vcl::detail
