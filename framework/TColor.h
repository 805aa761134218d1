#pragma once

#include <cstdint>

namespace vcl {

// A colour: 0x00BBGGRR for plain RGB, or a system colour (high bit set, low byte = its index)
// that is resolved to RGB when drawn.
using TColor = std::int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

}  // namespace vcl
