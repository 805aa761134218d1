/*
 * Reads a binary PPM into rows of RGB bytes and compares areas of it with the pattern that
 * CheckerClient::CheckerPixel computes. FindChecker tries the places on the screen and leaves the
 * full comparison to ShowsChecker, which reads the picture through Pixel.
 */
#include "Screenshot.h"

#include <sstream>
#include <stdexcept>

#include "CheckerClient.h"

namespace wltest {

namespace {
constexpr int kMaxValue = 255;
constexpr std::size_t kShownOnError = 80;
}  // namespace

Screenshot::Screenshot(const std::string& Bytes) {
  std::istringstream in(Bytes);
  std::string magic;
  int max_value = 0;
  in >> magic >> width_ >> height_ >> max_value;
  in.get();  // the one white space before the pixels
  const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3;
  // The order matters: tellg() gives -1 on a failed stream, so !in is tested first. A 2 x 1
  // picture needs 6 bytes after its header; bytes beyond that are ignored.
  if (!in || magic != "P6" || max_value != kMaxValue || width_ <= 0 || height_ <= 0 ||
      Bytes.size() - static_cast<std::size_t>(in.tellg()) < size) {
    throw std::runtime_error("not an 8-bit binary PPM: " + Bytes.substr(0, kShownOnError));
  }
  const auto* start = reinterpret_cast<const std::uint8_t*>(Bytes.data()) + in.tellg();
  rgb_.assign(start, start + size);
}

std::uint32_t Screenshot::Pixel(int X, int Y) const {
  // X and Y must lie inside the picture. In one 320 wide, (2, 1) starts at byte (320 + 2) * 3 =
  // 966.
  const std::size_t at = (static_cast<std::size_t>(Y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(X)) *
                         3;
  return static_cast<std::uint32_t>(rgb_[at]) << 16 |
         static_cast<std::uint32_t>(rgb_[at + 1]) << 8 | rgb_[at + 2];
}

bool Screenshot::ShowsChecker(int Left, int Top, int AreaWidth, int AreaHeight, std::string* Why,
                              int FromX, int FromY) const {
  // Keeps the Pixel calls below within the picture; an area that ends exactly at the right or
  // bottom edge still fits.
  if (Left < 0 || Top < 0 || Left + AreaWidth > width_ || Top + AreaHeight > height_) {
    if (Why != nullptr) *Why = "the area is not all on the screen";
    return false;
  }
  for (int y = 0; y < AreaHeight; ++y) {
    for (int x = 0; x < AreaWidth; ++x) {
      const std::uint32_t shown = Pixel(Left + x, Top + y);
      const std::uint32_t drawn = CheckerClient::CheckerPixel(FromX + x, FromY + y);
      if (shown != drawn) {
        if (Why != nullptr) {
          std::ostringstream why;
          // std::hex stays in force on the stream, so std::dec must come before the buffer's
          // coordinates.
          why << "screen pixel (" << Left + x << ", " << Top + y << ") is " << std::hex << shown
              << ", the buffer's (" << std::dec << FromX + x << ", " << FromY + y << ") is "
              << std::hex << drawn;
          *Why = why.str();
        }
        return false;
      }
    }
  }
  return true;
}

// Returns the first match, row by row from the top; an area larger than the screen gives nullopt,
// as the loops never start.
std::optional<std::pair<int, int>> Screenshot::FindChecker(int AreaWidth, int AreaHeight) const {
  for (int top = 0; top + AreaHeight <= height_; ++top) {
    for (int left = 0; left + AreaWidth <= width_; ++left) {
      // The top-left pixel first: a cheap test for most places.
      if (Pixel(left, top) == CheckerClient::CheckerPixel(0, 0) &&
          ShowsChecker(left, top, AreaWidth, AreaHeight, nullptr)) {
        return std::make_pair(left, top);
      }
    }
  }
  return std::nullopt;
}

}  // namespace wltest
