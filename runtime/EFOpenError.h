#pragma once

#include <string>

#include "EStreamError.h"

namespace runtime {

// A file could not be opened; the message names it exactly as the caller passed it.
class EFOpenError : public EStreamError {
 public:
  explicit EFOpenError(const std::string& FileName) : EStreamError("Cannot open file " + FileName) {}
};

}  // namespace runtime
