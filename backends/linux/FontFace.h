#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/linux/FontMatch.h"

namespace vcl::linuxui {

// One opened font at one size, loading glyphs with Xft's flags for its fontconfig options so
// that advances and metrics are Xft's to the pixel. Keeps every glyph it has rendered.
class FontFace {
 public:
  struct Glyph {
    int Advance = 0;  // pixels to the next pen position
    int Left = 0;     // the coverage's top left corner from the pen on the baseline, y up
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;  // Width x Rows, 0 to 255
  };

  FontFace(FT_Library Library, const FontMatch& Match);

  int Ascent() const { return Ascent_; }
  int Descent() const { return Descent_; }
  // A character the font lacks gets its missing-glyph box, as Xft drew it.
  const Glyph& GlyphOf(char32_t Codepoint);

 private:
  struct FaceDone {
    void operator()(FT_Face Face) const { FT_Done_Face(Face); }
  };

  Glyph Load(char32_t Codepoint) const;

  std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDone> Face_;
  FT_Int32 LoadFlags_ = FT_LOAD_DEFAULT;
  FT_Render_Mode RenderMode_ = FT_RENDER_MODE_NORMAL;
  bool Embolden_ = false;
  int Ascent_ = 0;
  int Descent_ = 0;
  std::unordered_map<char32_t, Glyph> Glyphs_;
};

}  // namespace vcl::linuxui
