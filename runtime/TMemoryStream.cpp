/*
 * Loads a file or other ByteSource completely into memory, then serves reads that stop at the end
 * of the data.
 */
#include "TMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "ByteSource.h"
#include "ERangeError.h"
#include "EReadError.h"
#include "EStreamError.h"
#include "ReadOnlyFile.h"

namespace runtime {

// The file is closed on every way out, right after the last read.
void TMemoryStream::LoadFromFile(const std::string& FileName) {
  ReadOnlyFile file(FileName);
  LoadFromSource(file);
}

void TMemoryStream::LoadFromSource(ByteSource& Source) {
  if (Source.Size() > std::numeric_limits<std::int32_t>::max()) throw ERangeError();
  const auto size = static_cast<std::size_t>(Source.Size());

  StreamBlock block;
  if (size > 0) {
    block = AllocateStreamBlock(size);
    if (!block) throw EStreamError("Out of memory while expanding memory stream");
  }

  std::size_t got = 0;
  while (got < size) {
    const std::int64_t n = Source.ReadSome(block.get() + got, size - got);
    // Pieces may come up short, but an end before the announced size is an error, as is a negative
    // result.
    if (n <= 0) throw EReadError();
    got += static_cast<std::size_t>(n);
  }

  // The members change only once all bytes have arrived, so a failed load leaves the earlier
  // contents and position untouched.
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
  // The smaller of the two counts wins: with size 10 and position 8, a request for 5 bytes gives
  // 2.
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(Count, available));
  if (n <= 0) return 0;
  std::memcpy(Buffer, memory_.get() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

}  // namespace runtime
