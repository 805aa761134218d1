#pragma once

#include "Exception.h"

namespace runtime {

// A value does not fit the range of the integer that must hold it.
class ERangeError : public Exception {
 public:
  ERangeError() : Exception("Range check error") {}
};

}  // namespace runtime
