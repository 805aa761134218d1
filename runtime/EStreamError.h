#pragma once

#include "Exception.h"

namespace runtime {

// Base of the errors a stream raises, and itself the error for a stream that cannot grow.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace runtime
