#pragma once

#include <optional>

namespace vcl::detail {

// The screen's resolution in dots per inch, as the platform reports it.
int ScreenPixelsPerInch();

// Seam for tests: pretend the screen has this resolution (nullopt = ask the platform).
void OverrideScreenPixelsPerInch(std::optional<int> Dpi);

}  // namespace vcl::detail
