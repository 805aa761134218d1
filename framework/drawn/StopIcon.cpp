/*
 * Builds the stop sign as a bitmap of any size from a 32 x 32 picture held as text. StopIcon walks
 * the target pixels, picks the nearest picture cell at or before each one, and has Colour turn
 * that cell's letter into a pixel value, so edges stay hard and no colours are mixed.
 */
#include "framework/drawn/StopIcon.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/BitmapImage.h"

namespace vcl::drawn {
namespace {

// The sign, one character a pixel: a dark red rim (a), red (b), white (c), transparent (.).
constexpr std::array<const char*, StopIconSize> Picture = {
    "............aaaaaaaa............",
    ".........aaabbbbbbbbaaa.........",
    "........abbbbbbbbbbbbbba........",
    "......aabbbbbbbbbbbbbbbbaa......",
    ".....abbbbbbbbbbbbbbbbbbbba.....",
    "....abbbbbbbbbbbbbbbbbbbbbba....",
    "...abbbbbbbbbbbbbbbbbbbbbbbba...",
    "...abbbbbbbbbbbbbbbbbbbbbbbba...",
    "..abbbbbbbcbbbbbbbbbbbbbbbbbba..",
    ".abbbbbbbcccbbbbbbbbccbbbbbbbba.",
    ".abbbbbbcccccbbbbbbccccbbbbbbba.",
    ".abbbbbbbcccccbbbbcccccbbbbbbba.",
    "abbbbbbbbbcccccbbcccccbbbbbbbbba",
    "abbbbbbbbbbccccccccccbbbbbbbbbba",
    "abbbbbbbbbbbccccccccbbbbbbbbbbba",
    "abbbbbbbbbbbbccccccbbbbbbbbbbbba",
    "abbbbbbbbbbbbccccccbbbbbbbbbbbba",
    "abbbbbbbbbbbccccccccbbbbbbbbbbba",
    "abbbbbbbbbbccccccccccbbbbbbbbbba",
    "abbbbbbbbbcccccbbcccccbbbbbbbbba",
    ".abbbbbbbcccccbbbbcccccbbbbbbba.",
    ".abbbbbbcccccbbbbbbccccbbbbbbba.",
    ".abbbbbbbcccbbbbbbbbccbbbbbbbba.",
    "..abbbbbbbcbbbbbbbbbbbbbbbbbba..",
    "...abbbbbbbbbbbbbbbbbbbbbbbba...",
    "...abbbbbbbbbbbbbbbbbbbbbbbba...",
    "....abbbbbbbbbbbbbbbbbbbbbba....",
    ".....abbbbbbbbbbbbbbbbbbbba.....",
    "......aabbbbbbbbbbbbbbbbaa......",
    "........abbbbbbbbbbbbbba........",
    ".........aaabbbbbbbbaaa.........",
    "............aaaaaaaa............",
};

// Background stands in for transparency, since the result is opaque; any character other than a, b
// or c gives it.
std::uint32_t Colour(char Code, std::uint32_t Background) {
  switch (Code) {
    case 'a':
      return 0x780A0A;
    case 'b':
      return 0xC81E1E;
    case 'c':
      return 0xFFFFFF;
    default:
      return Background;
  }
}

}  // namespace

std::unique_ptr<BitmapImage> StopIcon(int Side, std::uint32_t Background) {
  // A side of 0 or less becomes 1, which also keeps the divisions below from dividing by zero.
  const int side = std::max(1, Side);
  auto icon = std::make_unique<BitmapImage>(side, side);
  std::uint32_t* pixels = icon->Pixels();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Pixels lie row by row, side to a row. Multiplying before dividing keeps the fraction: at
      // side 48, x = 47 gives 47 * 32 / 48 = 31, the last column, and at side 16 every second
      // column is used. As x stays below side, the index stays below 32.
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
             static_cast<std::size_t>(x)] =
          Colour(
              Picture[static_cast<std::size_t>(y * StopIconSize / side)][x * StopIconSize / side],
              Background);
    }
  }
  return icon;
}

}  // namespace vcl::drawn
