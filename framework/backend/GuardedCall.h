#pragma once

#include <utility>

namespace vcl::backend {

// Call inside a catch block: hands the error being handled to the application's central
// handling (or says on standard error that none exists). Nothing leaves it.
void HandleCallbackError() noexcept;

// Runs Body from a toolkit callback or window procedure. An error that leaves it goes to the
// central handling and Fallback is returned instead: nothing may unwind through the
// toolkit's or the system's frames.
template <class R, class F>
R GuardedCall(R Fallback, F&& Body) noexcept {
  try {
    return std::forward<F>(Body)();
  } catch (...) {
    HandleCallbackError();
    return Fallback;
  }
}

template <class F>
void GuardedCall(F&& Body) noexcept {
  try {
    std::forward<F>(Body)();
  } catch (...) {
    HandleCallbackError();
  }
}

}  // namespace vcl::backend
