#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/ByteSource.h"

namespace runtime {

// A file opened for reading while other processes may read it too but none may write it.
// Closed on every path out of its scope. Each file system has its own source: posix/ and win32/.
class ReadOnlyFile : public ByteSource {
 public:
  // Raises EFOpenError, naming the file as passed, when it cannot be opened that way.
  explicit ReadOnlyFile(const std::string& FileName);
  ~ReadOnlyFile() override { Close(); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // The size in bytes the file system announced when the file was opened.
  std::int64_t Size() const noexcept override { return size_; }

  // Reads up to Count bytes at the current position: how many arrived, 0 at the end, -1 on error.
  std::int64_t ReadSome(void* Buffer, std::size_t Count) noexcept override;

  void Close() noexcept;

 private:
  std::intptr_t handle_ = -1;  // the file descriptor, or the HANDLE; -1 once closed
  std::int64_t size_ = 0;
};

}  // namespace runtime
