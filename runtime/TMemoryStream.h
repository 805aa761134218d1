#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/StreamBlock.h"

namespace runtime {

class ByteSource;

// A block of memory read and written like a file. LoadFromFile replaces the
// contents with a whole file, or leaves the stream untouched when it fails.
class TMemoryStream {
 public:
  TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  // Raises EFOpenError, ERangeError, EReadError or EStreamError (out of memory).
  void LoadFromFile(const std::string& FileName);
  // The same from any source: all the bytes it announces. Raises ERangeError, EReadError (the
  // bytes ended early or a read failed) or EStreamError (out of memory).
  void LoadFromSource(ByteSource& Source);

  std::int64_t Size() const noexcept { return size_; }
  std::int64_t Position() const noexcept { return position_; }
  void SetPosition(std::int64_t Position) noexcept;
  void* Memory() const noexcept { return memory_.get(); }

  // Copies up to Count bytes from the current position; returns how many it copied.
  std::int32_t Read(void* Buffer, std::int32_t Count) noexcept;

 private:
  StreamBlock memory_;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace runtime
