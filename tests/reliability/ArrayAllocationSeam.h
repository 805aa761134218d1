#pragma once

#include <cstddef>

namespace reliability {

// The asan build's way to make the click's own buffer fail: AddressSanitizer's allocator ends
// the process where a throwing new would fail, and RLIMIT_AS cannot work beside its shadow
// memory. The next throwing array new of exactly Size bytes throws std::bad_alloc instead.
// The normal build does not have it; it uses a real limit (RLIMIT_AS).
void FailNextArrayAllocation(std::size_t Size);

}  // namespace reliability
