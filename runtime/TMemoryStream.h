#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace runtime {

// A block of memory read and written like a file. LoadFromFile replaces the
// contents with a whole file, or leaves the stream untouched when it fails.
class TMemoryStream {
 public:
  // The system read call; tests swap it to make a read come up short.
  using ReadFunction = ssize_t (*)(int Fd, void* Buffer, std::size_t Count);

  TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  // Raises EFOpenError, ERangeError, EReadError or EStreamError (out of memory).
  void LoadFromFile(const std::string& FileName);

  std::int64_t Size() const noexcept { return size_; }
  std::int64_t Position() const noexcept { return position_; }
  void SetPosition(std::int64_t Position) noexcept;
  void* Memory() const noexcept { return memory_.get(); }

  // Copies up to Count bytes from the current position; returns how many it copied.
  std::int32_t Read(void* Buffer, std::int32_t Count) noexcept;

  // Installs Read as the system read call and returns the previous one.
  static ReadFunction SetReadFunction(ReadFunction Read) noexcept;

 private:
  std::unique_ptr<std::byte[]> memory_;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace runtime
