#include "TMemoryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include "EFOpenError.h"
#include "ERangeError.h"
#include "EReadError.h"
#include "EStreamError.h"
#include "UniqueFd.h"

namespace runtime {
namespace {

TMemoryStream::ReadFunction systemRead = &::read;

// A lease break is announced with SIGIO, whose default action ends the process.
// We give the lease back right after reading, so the signal itself carries nothing we need.
void IgnoreLeaseBreakSignal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGIO, SIG_IGN); });
}

// Emulates "others may read, nobody may write while we read": a read lease is refused
// while any process holds the file open for writing, and makes writers' opens wait.
// Returns false when a writer has the file open.
bool TakeReadLease(int Fd) {
  if (::fcntl(Fd, F_SETLEASE, F_RDLCK) == 0) return true;
  // No right (another user's file) or no support (the file system): read without one.
  return errno != EAGAIN;
}

}  // namespace

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  IgnoreLeaseBreakSignal();

  // O_NONBLOCK: a FIFO named like our file must not stall the open.
  UniqueFd file(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) throw EFOpenError(FileName);

  // The type is checked on what was opened, not on the name, so a swap cannot slip past.
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) throw EFOpenError(FileName);

  if (!TakeReadLease(file.Get())) throw EFOpenError(FileName);

  if (info.st_size > std::numeric_limits<std::int32_t>::max()) throw ERangeError();
  const auto size = static_cast<std::size_t>(info.st_size);

  std::unique_ptr<std::byte[]> block;
  if (size > 0) {
    block.reset(new (std::nothrow) std::byte[size]);
    if (!block) throw EStreamError("Out of memory while expanding memory stream");
  }

  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = systemRead(file.Get(), block.get() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EReadError();
    got += static_cast<std::size_t>(n);
  }

  // Closing gives the lease back as well: one system call instead of two.
  file.Reset();

  memory_ = std::move(block);
  size_ = static_cast<std::int64_t>(size);
  position_ = 0;
}

void TMemoryStream::SetPosition(std::int64_t Position) noexcept {
  position_ = std::clamp<std::int64_t>(Position, 0, size_);
}

std::int32_t TMemoryStream::Read(void* Buffer, std::int32_t Count) noexcept {
  if (Count <= 0) return 0;
  const std::int64_t available = size_ - position_;
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(Count, available));
  if (n <= 0) return 0;
  std::memcpy(Buffer, memory_.get() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

TMemoryStream::ReadFunction TMemoryStream::SetReadFunction(ReadFunction Read) noexcept {
  return std::exchange(systemRead, Read != nullptr ? Read : &::read);
}

}  // namespace runtime
