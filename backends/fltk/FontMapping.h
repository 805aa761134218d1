#pragma once

#include <FL/Enumerations.H>

#include "framework/backend/FontSpec.h"

namespace vcl::fltk {

// The Windows faces are absent here: every face maps to the always-installed sans.
Fl_Font ToFlFont(const backend::FontSpec& Font);

}  // namespace vcl::fltk
