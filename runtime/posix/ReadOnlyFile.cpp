#include "runtime/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/EFOpenError.h"
#include "runtime/UniqueFd.h"

namespace runtime {
namespace {

// A lease break is announced with SIGIO, whose default action ends the process.
// We give the lease back right after reading, so the signal itself carries nothing we need.
void IgnoreLeaseBreakSignal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGIO, SIG_IGN); });
}

// A writer that has just closed the file can still count as one for a moment, while the
// kernel finishes that close; so a refusal is believed only once it has lasted a few tries.
constexpr int LeaseTries = 4;
constexpr std::chrono::milliseconds LeaseRetryDelay{2};

// Emulates "others may read, nobody may write while we read": a read lease is refused
// while any process holds the file open for writing, and makes writers' opens wait.
// Returns false when a writer has the file open.
bool TakeReadLease(int Fd) {
  for (int attempt = 1;; ++attempt) {
    if (::fcntl(Fd, F_SETLEASE, F_RDLCK) == 0) return true;
    // No right (another user's file) or no support (the file system): read without one.
    if (errno != EAGAIN) return true;
    if (attempt == LeaseTries) return false;
    std::this_thread::sleep_for(LeaseRetryDelay);
  }
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& FileName) {
  IgnoreLeaseBreakSignal();

  // O_NONBLOCK: a FIFO named like our file must not stall the open.
  UniqueFd file(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) throw EFOpenError(FileName);

  // The type is checked on what was opened, not on the name, so a swap cannot slip past.
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) throw EFOpenError(FileName);

  if (!TakeReadLease(file.Get())) throw EFOpenError(FileName);

  size_ = info.st_size;
  handle_ = file.Release();
}

std::int64_t ReadOnlyFile::ReadSome(void* Buffer, std::size_t Count) noexcept {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), Buffer, Count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Closing gives the lease back as well: one system call instead of two.
void ReadOnlyFile::Close() noexcept {
  if (handle_ >= 0) ::close(static_cast<int>(std::exchange(handle_, -1)));
}

}  // namespace runtime
