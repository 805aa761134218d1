#pragma once

#include <cstdint>

#include "bench/CodePathLimit.h"

namespace bench {

// What every floor's press does to the samples: bits 4-11 of each big-endian 16-bit sample as
// a 0x00RRGGBB grey, for the 256 x 256 picture, with the loop built for Path.
void MapGreys(CodePath Path, const std::uint8_t* Samples, std::uint32_t* Pixels);

}  // namespace bench
