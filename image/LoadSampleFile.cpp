/*
 * Copies a whole file through a memory stream into a buffer the caller owns.
 */
#include "LoadSampleFile.h"

#include "runtime/TMemoryStream.h"

namespace image {

SampleBuffer LoadSampleFile(const std::string& FileName) {
  runtime::TMemoryStream stream;
  stream.LoadFromFile(FileName);

  SampleBuffer buffer;
  // The cast cannot overflow: loading raises ERangeError for sizes above the 32-bit maximum.
  buffer.Length = static_cast<std::int32_t>(stream.Size());
  buffer.Data = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(buffer.Length));
  stream.Read(buffer.Data.get(), buffer.Length);
  return buffer;
}

}  // namespace image
