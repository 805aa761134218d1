/*
 * Stores one process-wide sink and calls it under a catch-all: RelayCurrentException is noexcept,
 * so an error escaping from the sink would end the program.
 */
#include "framework/backend/win32/ExceptionRelay.h"

#include <cstdio>

namespace vcl::win32 {
namespace {
ExceptionSink sink = nullptr;
}

void SetExceptionSink(ExceptionSink Sink) {
  sink = Sink;
}

void RelayCurrentException() noexcept {
  try {
    if (sink != nullptr) {
      sink();
      return;
    }
    std::fputs("imaview: an error left a window procedure with nothing to show it\n", stderr);
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
}

}  // namespace vcl::win32
