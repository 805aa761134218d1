/*
 * Takes this process's figures from /proc/self and from the allocator. Each call reads afresh and
 * keeps nothing, so a caller finds growth by comparing two calls. With RELIABILITY_ASAN set, the
 * heap and leak figures come from the sanitizer's runtime; otherwise the heap figure is glibc's
 * and no leak is ever reported.
 */
#include "ProcessFigures.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#if RELIABILITY_ASAN
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace reliability {

namespace {

// /proc/self/statm: size and resident set, in pages.
void Statm(std::int64_t& Size, std::int64_t& Resident) {
  std::ifstream statm("/proc/self/statm");
  if (!(statm >> Size >> Resident)) throw std::runtime_error("cannot read /proc/self/statm");
  // With 4096-byte pages, a resident field of 2500 becomes 10240000 bytes.
  const std::int64_t page = ::sysconf(_SC_PAGESIZE);
  Size *= page;
  Resident *= page;
}

}  // namespace

int OpenFileDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count - 1;  // the listing's own descriptor
}

int MappedMemoryFiles(const char* Name) {
  // A line: address perms offset dev inode path; a memory file's path is /memfd:<name>.
  std::ifstream maps("/proc/self/maps");
  const std::string prefix = std::string("/memfd:") + Name;
  // The inode joins several mappings of one file and keeps apart files that share a name.
  std::set<std::string> inodes;
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string address, perms, offset, device, inode, path;
    fields >> address >> perms >> offset >> device >> inode >> path;
    if (path.rfind(prefix, 0) == 0) inodes.insert(inode);
  }
  return static_cast<int>(inodes.size());
}

std::int64_t MappedMemoryFilesResidentBytes(const char* Name) {
  // /proc/self/smaps: each mapping's line as in maps, then its figures, "Rss: <n> kB" among them.
  std::ifstream smaps("/proc/self/smaps");
  const std::string prefix = std::string("/memfd:") + Name;
  std::int64_t bytes = 0;
  bool counting = false;
  std::string line;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    // A mapping's header line comes before its figures, so counting, set at the header, still says
    // whose Rss this is. A matching mapping with 12 kB adds 12288.
    if (first == "Rss:") {
      std::int64_t kib = 0;
      if (counting && fields >> kib) bytes += kib * 1024;
    } else if (first.find('-') != std::string::npos) {
      std::string perms, offset, device, inode, path;
      fields >> perms >> offset >> device >> inode >> path;
      counting = path.rfind(prefix, 0) == 0;
    }
  }
  return bytes;
}

std::int64_t ResidentBytes() {
  std::int64_t size = 0;
  std::int64_t resident = 0;
  Statm(size, resident);
  return resident;
}

std::int64_t VirtualBytes() {
  std::int64_t size = 0;
  std::int64_t resident = 0;
  Statm(size, resident);
  return size;
}

std::int64_t LiveHeapBytes() {
#if RELIABILITY_ASAN
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = ::mallinfo2();
  // uordblks leaves out the large blocks malloc takes straight from mmap; hblkhd adds them.
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

bool LeaksFound() {
#if RELIABILITY_ASAN
  // The recoverable check returns after reporting instead of ending the process, so the caller can
  // act on the result.
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

}  // namespace reliability
