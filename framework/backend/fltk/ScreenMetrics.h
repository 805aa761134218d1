#pragma once

#include <optional>

namespace vcl::detail {

// The screen's resolution in dots per inch: Xft.dpi when set, else from the screen's size.
int ScreenPixelsPerInch();

// Seam for tests: pretend the screen has this resolution (nullopt = ask the display).
void OverrideScreenPixelsPerInch(std::optional<int> Dpi);

}  // namespace vcl::detail
