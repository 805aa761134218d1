#pragma once

#include <cstddef>
#include <cstdint>

namespace runtime {

// What a stream loads from: a size announced up front, then the bytes in pieces. The file is
// the program's one source; tests give odd ones (reads that come up short, or that do
// something while the file is open).
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The size in bytes announced before reading.
  virtual std::int64_t Size() const noexcept = 0;
  // Reads up to Count bytes at the current position: how many arrived, 0 at the end, -1 on error.
  virtual std::int64_t ReadSome(void* Buffer, std::size_t Count) noexcept = 0;

 protected:
  ByteSource() = default;
  ByteSource(const ByteSource&) = default;
  ByteSource& operator=(const ByteSource&) = default;
};

}  // namespace runtime
