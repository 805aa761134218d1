#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace reliability {

// Lowers the soft address-space limit to what the process has mapped now plus Headroom bytes,
// for its lifetime.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::int64_t Headroom);
  ~AddressSpaceLimit();
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace reliability
