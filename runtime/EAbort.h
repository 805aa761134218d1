#pragma once

#include "Exception.h"

namespace runtime {

// A "silent" error: the central error handling drops it without an error box.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace runtime
