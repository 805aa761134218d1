#pragma once

#include <cstdint>
#include <memory>

namespace image {

// The whole sample file as one block of bytes, owned by the click that loaded it.
struct SampleBuffer {
  std::unique_ptr<std::uint8_t[]> Data;
  std::int32_t Length = 0;  // bytes
};

}  // namespace image
