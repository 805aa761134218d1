/*
 * Caps the process's address space for a scope by changing its soft limit, then puts the saved
 * limits back.
 */
#include "AddressSpaceLimit.h"

#include <stdexcept>

#include "ProcessFigures.h"

namespace reliability {

AddressSpaceLimit::AddressSpaceLimit(std::int64_t Headroom) {
  ::getrlimit(RLIMIT_AS, &previous_);
  rlimit lowered = previous_;
  // The hard limit is untouched, so the destructor may raise the soft one again.
  lowered.rlim_cur = static_cast<rlim_t>(VirtualBytes() + Headroom);
  if (::setrlimit(RLIMIT_AS, &lowered) != 0) throw std::runtime_error("cannot lower RLIMIT_AS");
}

AddressSpaceLimit::~AddressSpaceLimit() {
  ::setrlimit(RLIMIT_AS, &previous_);
}

}  // namespace reliability
