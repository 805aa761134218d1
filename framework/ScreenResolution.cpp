/*
 * Answers with the override while one is set, otherwise asks the backend on each call, so no
 * platform value is cached.
 */
#include "framework/ScreenResolution.h"

#include "framework/backend/Platform.h"

namespace vcl::detail {
namespace {

std::optional<int>& Override() {
  static std::optional<int> dpi;
  return dpi;
}

}  // namespace

int ScreenPixelsPerInch() {
  return Override() ? *Override() : backend::ScreenPixelsPerInch();
}

void OverrideScreenPixelsPerInch(std::optional<int> Dpi) {
  Override() = Dpi;
}

}  // namespace vcl::detail
