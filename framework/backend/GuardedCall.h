#pragma once

#include <cstdio>
#include <utility>

#include "framework/TApplication.h"

namespace vcl::detail {

// Runs user code from an FLTK callback. Errors go to the application's central handling;
// nothing may unwind through the toolkit's C-style dispatch.
template <class F>
void GuardedCall(TObject* Sender, F&& Body) noexcept {
  try {
    std::forward<F>(Body)();
  } catch (...) {
    if (Application != nullptr) {
      Application->HandleException(Sender);
    } else {
      std::fputs("imaview: an error left an event handler with no application to show it\n",
                 stderr);
    }
  }
}

}  // namespace vcl::detail
