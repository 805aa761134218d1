#pragma once

#include <string>

#include "backends/win32/GdiHandles.h"

namespace vcl {
class TFont;
}

namespace vcl::win32 {

// What a font is made from: the framework's font description.
struct FontSpec {
  std::string Name;
  int Height = 0;  // < 0 character height, > 0 cell height, in pixels
  int Charset = DEFAULT_CHARSET;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  bool operator==(const FontSpec&) const = default;
};

// A GDI font made from a description, deleted with the object.
class GdiFont {
 public:
  explicit GdiFont(const FontSpec& Spec);
  HFONT Handle() const { return font_.get(); }
  // tmHeight of the font on the screen.
  int TextHeight() const;

 private:
  UniqueFont font_;
};

// The description of a framework font.
FontSpec SpecOf(const TFont& Font);

// The GDI font for Font, made once per description and kept for the program's lifetime:
// every control on a form shares its form's.
HFONT SharedFont(const TFont& Font);

// The screen's pixels per inch, as the screen DC reports it (LOGPIXELSY).
int ScreenPixelsPerInch();

}  // namespace vcl::win32
