#pragma once

#include <cstdint>

namespace reliability {

// 1 in the asan build, where RLIMIT_AS cannot be used and resident memory includes the
// allocator's quarantine of freed blocks.
#if defined(__SANITIZE_ADDRESS__)
#define RELIABILITY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELIABILITY_ASAN 1
#endif
#endif
#ifndef RELIABILITY_ASAN
#define RELIABILITY_ASAN 0
#endif
inline constexpr bool UnderAddressSanitizer = RELIABILITY_ASAN != 0;

// File descriptors this process has open; on Windows, its kernel handles.
int OpenFileDescriptors();

// Runs LeakSanitizer now (asan build); false when it finds nothing or is not there.
bool LeaksFound();

// The soak test's memory figures, POSIX's only (posix/ProcessFigures.cpp).

// Resident and virtual size of this process, in bytes.
std::int64_t ResidentBytes();
std::int64_t VirtualBytes();

// Memory files this process has mapped whose name starts with Name (memfd_create's), each
// counted once however many mappings it has.
int MappedMemoryFiles(const char* Name);
// The resident bytes of those files' mappings.
std::int64_t MappedMemoryFilesResidentBytes(const char* Name);

// Bytes the program holds on the heap now: the allocator's own count of live blocks.
std::int64_t LiveHeapBytes();

}  // namespace reliability
