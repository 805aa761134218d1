/*
 * Keeps one process-wide record; Reset assigns over it, so references from Get stay valid.
 */
#include "framework/backend/headless/Recorder.h"

namespace vcl::headless {

Recorder& Recorder::Get() {
  static Recorder recorder;
  return recorder;
}

void Recorder::Reset() {
  Get() = Recorder();
}

}  // namespace vcl::headless
