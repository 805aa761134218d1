#pragma once

#include "EStreamError.h"

namespace runtime {

// Fewer bytes arrived than the stream was promised.
class EReadError : public EStreamError {
 public:
  EReadError() : EStreamError("Stream read error") {}
};

}  // namespace runtime
