#pragma once

#include "Exception.h"

namespace runtime {

// A "silent" error: the central error handling drops it without a message box.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace runtime
