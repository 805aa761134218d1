#pragma once

#include <utility>

namespace vcl::win32 {

// Where an error caught at the edge of a window procedure or system callback goes: the
// application's central handling. Called inside the catch block.
using ExceptionSink = void (*)();
void SetExceptionSink(ExceptionSink Sink);

// Passes the exception being handled to the sink; nothing leaves here.
void RelayCurrentException() noexcept;

// Runs Body; an error that leaves it goes to the sink and Fallback is returned instead.
// No exception may unwind through the system's frames.
template <class R, class F>
R Guarded(R Fallback, F&& Body) noexcept {
  try {
    return std::forward<F>(Body)();
  } catch (...) {
    RelayCurrentException();
    return Fallback;
  }
}

}  // namespace vcl::win32
