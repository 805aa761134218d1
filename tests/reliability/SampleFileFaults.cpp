/*
 * Makes the faults of 1.ima that the standard library can express; nothing has to outlive the
 * call, so each returns null.
 */
#include "SampleFileFaults.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "image/ImageConstants.h"

namespace reliability {

std::vector<std::uint8_t> FaultFile(std::size_t Size) {
  std::vector<std::uint8_t> bytes(Size);
  // The i / 512 term shifts every 512-byte block by one, so neighbouring blocks differ: byte 0 is
  // 0, byte 512 is 18944 + 1, which is 1 modulo 256.
  for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 512);
  return bytes;
}

Held Nothing() {
  return nullptr;
}

Held Directory() {
  std::filesystem::create_directory(image::SampleFileName);
  return nullptr;
}

Held Bytes(std::size_t Size) {
  const std::vector<std::uint8_t> bytes = FaultFile(Size);
  std::ofstream file(image::SampleFileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(Size));
  if (!file.flush()) throw std::runtime_error("cannot write 1.ima");
  return nullptr;
}

Held Sparse(std::int64_t Size) {
  std::ofstream(image::SampleFileName, std::ios::binary | std::ios::trunc).close();
  // Growing the empty file writes no data; reads of it give zeros.
  std::filesystem::resize_file(image::SampleFileName, static_cast<std::uintmax_t>(Size));
  return nullptr;
}

}  // namespace reliability
