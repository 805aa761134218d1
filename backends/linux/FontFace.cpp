/*
 * Opens one font file at one size through FreeType and turns characters into 8-bit coverage maps
 * with whole-pixel advances. The constructor settles what depends on the font alone: it opens and
 * sizes the face, sets the transform and derives the load flags, the render mode and the line's
 * extent. GlyphOf answers from its map and calls Load for a character it has not met. Load works
 * in the face's one glyph slot, so it copies the pixels out before the next glyph overwrites them.
 */
#include "backends/linux/FontFace.h"

#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>
#include FT_SYNTHESIS_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/Exception.h"

namespace vcl::linuxui {
namespace {

constexpr double UnitsPer26Dot6 = 64.0;
constexpr double UnitsPer16Dot16 = 65536.0;

// FreeType's 26.6 fixed point to whole pixels, rounded as Xft rounds.
int RoundToPixels(FT_Pos Value) {
  // Adding 32, half of 64, makes the shift round to the nearest pixel: 7.5 pixels are 480, and
  // (480 + 32) >> 6 gives 8.
  return static_cast<int>((Value + 32) >> 6);
}

// Xft's glyph load flags for the font's fontconfig options (xftfreetype.c).
FT_Int32 XftLoadFlags(const FontMatch& Match, bool Transformed) {
  FT_Int32 flags = FT_LOAD_DEFAULT;
  // A bitmap strike cannot follow a matrix, so a transform rules strikes out even where the
  // options allow them.
  if ((!Match.EmbeddedBitmap && Match.Antialias) || Transformed) flags |= FT_LOAD_NO_BITMAP;
  if (!Match.Hinting || Match.HintStyle == FC_HINT_NONE) flags |= FT_LOAD_NO_HINTING;
  // The order decides: mono wins over any hint style, and a style between none and full wins over
  // the subpixel order, so the LCD targets are reached only outside that range, with full hinting
  // for example.
  if (!Match.Antialias) {
    flags |= FT_LOAD_TARGET_MONO;
  } else if (Match.HintStyle > FC_HINT_NONE && Match.HintStyle < FC_HINT_FULL) {
    flags |= FT_LOAD_TARGET_LIGHT;
  } else if (Match.Rgba == FC_RGBA_RGB || Match.Rgba == FC_RGBA_BGR) {
    flags |= FT_LOAD_TARGET_LCD;
  } else if (Match.Rgba == FC_RGBA_VRGB || Match.Rgba == FC_RGBA_VBGR) {
    flags |= FT_LOAD_TARGET_LCD_V;
  }
  if (Match.Autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
  if (!Match.GlobalAdvance) flags |= FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
  return flags;
}

// A bitmap font's strike nearest to the size asked for.
FT_Int NearestStrike(FT_Face Face, FT_Pos WantedPpem) {
  FT_Int best = 0;
  for (FT_Int i = 1; i < Face->num_fixed_sizes; ++i) {
    // Both sides are 26.6 values. On a tie the earlier strike stays: for 14 pixels (896), strikes
    // of 12 (768) and 16 (1024) are both 128 away.
    if (std::labs(Face->available_sizes[i].y_ppem - WantedPpem) <
        std::labs(Face->available_sizes[best].y_ppem - WantedPpem)) {
      best = i;
    }
  }
  return best;
}

// A size as the user would write it: a resolution no font takes can ask for 1e8 pixels.
std::string WholePixels(double Pixels) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", Pixels);
  return text;
}

}  // namespace

FontFace::FontFace(FT_Library Library, const FontMatch& Match) {
  FT_Face face = nullptr;
  if (FT_New_Face(Library, Match.File.c_str(), Match.Index, &face) != 0) {
    throw runtime::Exception("Cannot open the font file " + Match.File + ".");
  }
  // From here on the face is closed by Face_, also when a later step of the constructor throws.
  Face_.reset(face);

  // 13.5 pixels become 864. FT_Set_Char_Size takes points, but resolution 0 means 72 dpi, where a
  // point is a pixel.
  const auto ySize = static_cast<FT_F26Dot6>(Match.PixelSize * UnitsPer26Dot6);
  const auto xSize = static_cast<FT_F26Dot6>(Match.PixelSize * Match.Aspect * UnitsPer26Dot6);
  const bool sized =
      FT_IS_SCALABLE(face)
          ? FT_Set_Char_Size(face, xSize, ySize, 0, 0) == 0
          : face->num_fixed_sizes > 0 && FT_Select_Size(face, NearestStrike(face, ySize)) == 0;
  if (!sized) {
    throw runtime::Exception("Cannot size the font " + Match.File + " to " +
                             WholePixels(Match.PixelSize) + " pixels.");
  }

  FT_Matrix matrix{static_cast<FT_Fixed>(Match.Xx * UnitsPer16Dot16),
                   static_cast<FT_Fixed>(Match.Xy * UnitsPer16Dot16),
                   static_cast<FT_Fixed>(Match.Yx * UnitsPer16Dot16),
                   static_cast<FT_Fixed>(Match.Yy * UnitsPer16Dot16)};
  const bool transformed =
      matrix.xx != 0x10000 || matrix.xy != 0 || matrix.yx != 0 || matrix.yy != 0x10000;
  if (transformed) FT_Set_Transform(face, &matrix, nullptr);
  LoadFlags_ = XftLoadFlags(Match, transformed);
  RenderMode_ = Match.Antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  Embolden_ = Match.Embolden;

  // The line's extent as Xft takes it: the size's ascender and descender, slanted if need be.
  FT_Vector ascender{0, face->size->metrics.ascender};
  FT_Vector descender{0, face->size->metrics.descender};
  if (transformed) {
    FT_Vector_Transform(&ascender, &matrix);
    FT_Vector_Transform(&descender, &matrix);
  }
  // The shift rounds down, and FreeType's descender is negative below the baseline: -200 >> 6 is
  // -4, kept as a descent of 4.
  Ascent_ = static_cast<int>(ascender.y >> 6);
  Descent_ = static_cast<int>(-(descender.y >> 6));
}

const FontFace::Glyph& FontFace::GlyphOf(char32_t Codepoint) {
  const auto found = Glyphs_.find(Codepoint);
  if (found != Glyphs_.end()) return found->second;
  // A glyph that failed to load is kept too and not tried again. Later insertions do not move the
  // map's elements, so references already returned stay valid.
  return Glyphs_.emplace(Codepoint, Load(Codepoint)).first->second;
}

FontFace::Glyph FontFace::Load(char32_t Codepoint) const {
  FT_Face face = Face_.get();
  Glyph glyph;
  // Index 0 is the font's missing-glyph box.
  const FT_UInt index = FcFreeTypeCharIndex(face, Codepoint);
  if (FT_Load_Glyph(face, index, LoadFlags_) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // Emboldening also widens the slot's advance, so it must come before the advance is read.
  if (Embolden_) FT_GlyphSlot_Embolden(slot);
  glyph.Advance = RoundToPixels(slot->advance.x);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, RenderMode_) != 0) {
    return glyph;
  }

  const FT_Bitmap& bitmap = slot->bitmap;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Rows = static_cast<int>(bitmap.rows);
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * glyph.Rows);
  for (int y = 0; y < glyph.Rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.Width; ++x) {
      // Mono rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 tests byte 1
      // with 0x80 >> 2 = 0x20.
      const bool inked = mono && (row[x / 8] & (0x80 >> (x % 8))) != 0;
      glyph.Coverage[static_cast<std::size_t>(y) * glyph.Width + x] =
          mono ? (inked ? 0xFF : 0) : row[x];
    }
  }
  return glyph;
}

}  // namespace vcl::linuxui
