#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "backends/linux/FontFace.h"
#include "backends/linux/TextTypes.h"
#include "framework/backend/FontSpec.h"
#include "framework/backend/PixelGraphics.h"

namespace vcl::linuxui {

// Measures and draws runs of UTF-8 text in one font into 32-bit pixels, grey anti-aliased and
// blended over what is there. Widths, ascent, descent and ink are those Xft gives for the same
// font, so layouts computed from them do not move. Invalid UTF-8 shows as U+FFFD; a character
// the font lacks, as its missing-glyph box. Opens each style's font on first use and keeps it.
class TextRenderer {
 public:
  TextRenderer();

  // The advances, the font's line, and the ink as XftTextExtentsUtf8 has it: InkLeft is its x
  // (how far the ink starts left of the pen), InkRight its width less x and the advances (how
  // far it ends right of them); either is negative where the ink stays inside.
  backend::TextExtent Measure(const FontStyle& Style, std::string_view Utf8);
  // X is the pen's start, BaselineY the baseline's row; nothing outside Clip or the buffer is
  // touched. Rgb: 0x00RRGGBB.
  void Draw(backend::PixelBuffer& Target, const backend::Rect& Clip, const FontStyle& Style, int X,
            int BaselineY, std::string_view Utf8, std::uint32_t Rgb);
  AsciiMetrics MeasureAscii(const FontStyle& Style);

 private:
  struct LibraryDone {
    void operator()(FT_Library Library) const { FT_Done_FreeType(Library); }
  };

  FontFace& Face(const FontStyle& Style);

  // Declared first: the faces below must close before the library.
  std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDone> Library_;
  std::map<FontStyle, std::unique_ptr<FontFace>> Faces_;
};

}  // namespace vcl::linuxui
