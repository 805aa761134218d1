/*
 * Picks one of four Helvetica variants from the bold and italic flags alone.
 */
#include "backends/fltk/FontMapping.h"

namespace vcl::fltk {

Fl_Font ToFlFont(const backend::FontSpec& Font) {
  if (Font.Bold && Font.Italic) return FL_HELVETICA_BOLD_ITALIC;
  if (Font.Bold) return FL_HELVETICA_BOLD;
  if (Font.Italic) return FL_HELVETICA_ITALIC;
  return FL_HELVETICA;
}

}  // namespace vcl::fltk
