#pragma once

#include <string_view>

#include "framework/backend/IconImage.h"

namespace vcl {

// The picture of an XPM file (the C source text, as the program carries its icon): one
// character a pixel, colours "#RRGGBB" or "None" (transparent). Throws runtime::Exception for
// anything else.
backend::IconImage ParseXpmIcon(std::string_view Text);

}  // namespace vcl
