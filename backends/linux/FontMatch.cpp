/*
 * Asks fontconfig for the sans face that suits a style and copies the answer into a FontMatch.
 * MatchFont builds a pattern from the style, lets the configuration's rules edit it, fills the
 * gaps with Xft's defaults and then fontconfig's own, and runs the match. The getters read each
 * option from the result with a fallback, so an option the match does not carry still gets a
 * value.
 */
#include "backends/linux/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "backends/linux/FontConfiguration.h"
#include "runtime/Exception.h"

namespace vcl::linuxui {
namespace {

// The program's sans face as it was drawn through Xft: family "sans", Xft's medium weight for
// regular text.
constexpr const char* Family = "sans";
constexpr int RegularWeight = FC_WEIGHT_MEDIUM;
// Xft takes the dots per inch from the X screen; ours are the 96 of a desktop at 100 %.
constexpr double ScreenDotsPerInch = 96.0;

struct PatternDestroy {
  void operator()(FcPattern* Pattern) const { FcPatternDestroy(Pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroy>;

// Looks at the object's first value only; a missing value, or one of another type, gives Default.
// IntOr and DoubleOr work alike.
bool BoolOr(FcPattern* Pattern, const char* Object, bool Default) {
  FcBool value;
  return FcPatternGetBool(Pattern, Object, 0, &value) == FcResultMatch ? value != FcFalse : Default;
}

int IntOr(FcPattern* Pattern, const char* Object, int Default) {
  int value;
  return FcPatternGetInteger(Pattern, Object, 0, &value) == FcResultMatch ? value : Default;
}

double DoubleOr(FcPattern* Pattern, const char* Object, double Default) {
  double value;
  return FcPatternGetDouble(Pattern, Object, 0, &value) == FcResultMatch ? value : Default;
}

// What XftDefaultSubstitute adds where fontconfig's configuration set nothing, with a
// display's X resources unset.
void AddXftDefaults(FcPattern* Pattern) {
  FcValue unused;
  // Only an absent object counts as missing, so a value the configuration set stays, even when it
  // is false.
  const auto missing = [&](const char* Object) {
    return FcPatternGet(Pattern, Object, 0, &unused) == FcResultNoMatch;
  };
  if (missing(FC_ANTIALIAS)) FcPatternAddBool(Pattern, FC_ANTIALIAS, FcTrue);
  if (missing(FC_EMBOLDEN)) FcPatternAddBool(Pattern, FC_EMBOLDEN, FcFalse);
  if (missing(FC_HINTING)) FcPatternAddBool(Pattern, FC_HINTING, FcTrue);
  if (missing(FC_HINT_STYLE)) FcPatternAddInteger(Pattern, FC_HINT_STYLE, FC_HINT_FULL);
  if (missing(FC_AUTOHINT)) FcPatternAddBool(Pattern, FC_AUTOHINT, FcFalse);
  if (missing(FC_RGBA)) FcPatternAddInteger(Pattern, FC_RGBA, FC_RGBA_UNKNOWN);
  if (missing(FC_LCD_FILTER)) FcPatternAddInteger(Pattern, FC_LCD_FILTER, FC_LCD_DEFAULT);
  if (missing(FC_MINSPACE)) FcPatternAddBool(Pattern, FC_MINSPACE, FcFalse);
  if (missing(FC_DPI)) FcPatternAddDouble(Pattern, FC_DPI, ScreenDotsPerInch);
  if (missing(FC_SCALE)) FcPatternAddDouble(Pattern, FC_SCALE, 1.0);
}

}  // namespace

FontMatch MatchFont(const FontStyle& Style) {
  // Must come first: the null configuration passed to the calls below means the current one, which
  // this sets.
  LoadFontConfiguration();
  const PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw std::bad_alloc();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, Style.Bold ? FC_WEIGHT_BOLD : RegularWeight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, Style.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, Style.PixelSize);
  // The three steps depend on their order: the configuration's rules see only what the style asked
  // for, and FcDefaultSubstitute comes last because it would otherwise fill in its own dpi and
  // hint settings before Xft's defaults.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  AddXftDefaults(pattern.get());
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw runtime::Exception("fontconfig finds no font for \"sans\"; install fonts-dejavu-core.");
  }

  FontMatch font;
  // The string belongs to the match pattern, which is destroyed on return, so File takes a copy.
  font.File = reinterpret_cast<const char*>(file);
  font.Index = IntOr(match.get(), FC_INDEX, 0);
  // Read back from the match, as a configuration rule or a bitmap font's fixed size can change
  // what the style asked for.
  font.PixelSize = DoubleOr(match.get(), FC_PIXEL_SIZE, Style.PixelSize);
  font.Aspect = DoubleOr(match.get(), FC_ASPECT, 1.0);
  // Without a matrix the font keeps the identity it starts with, which FontFace takes as no
  // transform.
  if (FcMatrix * matrix; FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) {
    font.Xx = matrix->xx;
    font.Xy = matrix->xy;
    font.Yx = matrix->yx;
    font.Yy = matrix->yy;
  }
  font.Antialias = BoolOr(match.get(), FC_ANTIALIAS, true);
  font.Hinting = BoolOr(match.get(), FC_HINTING, true);
  // Falls back to full, as AddXftDefaults does, and not to the field's initial 0, which is
  // FC_HINT_NONE and would turn hinting off.
  font.HintStyle = IntOr(match.get(), FC_HINT_STYLE, FC_HINT_FULL);
  font.Autohint = BoolOr(match.get(), FC_AUTOHINT, false);
  font.EmbeddedBitmap = BoolOr(match.get(), FC_EMBEDDED_BITMAP, false);
  font.Embolden = BoolOr(match.get(), FC_EMBOLDEN, false);
  font.GlobalAdvance = BoolOr(match.get(), FC_GLOBAL_ADVANCE, true);
  font.Rgba = IntOr(match.get(), FC_RGBA, FC_RGBA_UNKNOWN);
  return font;
}

}  // namespace vcl::linuxui
