/*
 * Holds the process's one record; Reset assigns over it in place, so references from Get stay
 * valid.
 */
#include "backends/headless/Recorder.h"

namespace vcl::headless {

Recorder& Recorder::Get() {
  static Recorder recorder;
  return recorder;
}

void Recorder::Reset() {
  Get() = Recorder();
}

}  // namespace vcl::headless
