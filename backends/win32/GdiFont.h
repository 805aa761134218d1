#pragma once

#include <string_view>

#include "backends/win32/GdiHandles.h"
#include "framework/backend/FontSpec.h"

namespace vcl::win32 {

// A GDI font made from the framework's font description, deleted with the object.
class GdiFont {
 public:
  explicit GdiFont(const backend::FontSpec& Spec);
  HFONT Handle() const { return font_.get(); }
  // A run of text in this font as GDI draws it on the screen.
  backend::TextExtent Measure(std::string_view Utf8) const;

 private:
  UniqueFont font_;
};

// The font for Spec, made once per description and kept for the program's lifetime: every
// control on a form shares its form's, and a form's scaled font is one more description.
const GdiFont& SharedFont(const backend::FontSpec& Spec);

}  // namespace vcl::win32
