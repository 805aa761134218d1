#include "backends/fltk/FontMapping.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>

#include "framework/backend/Platform.h"

namespace vcl::fltk {

Fl_Font ToFlFont(const TFont& Font) {
  const bool bold = Font.Style().count("fsBold") != 0;
  const bool italic = Font.Style().count("fsItalic") != 0;
  if (bold && italic) return FL_HELVETICA_BOLD_ITALIC;
  if (bold) return FL_HELVETICA_BOLD;
  if (italic) return FL_HELVETICA_ITALIC;
  return FL_HELVETICA;
}

int ToFlFontSize(const TFont& Font) {
  const int size = std::abs(Font.Height());
  return size > 0 ? size : 1;
}

}  // namespace vcl::fltk

namespace vcl::backend {

int MeasureTextHeight(const TFont& Font) {
  fl_open_display();
  if (fl_display == nullptr) return 0;
  fl_font(fltk::ToFlFont(Font), fltk::ToFlFontSize(Font));
  return fl_height();
}

}  // namespace vcl::backend
