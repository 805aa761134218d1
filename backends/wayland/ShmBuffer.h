#pragma once

#include <cstdint>
#include <limits>

#include "backends/wayland/Handles.h"
#include "framework/backend/Geometry.h"
#include "framework/backend/PixelGraphics.h"

namespace vcl::wayland {

// One wl_shm buffer of xrgb pixels in a memory file of its own. Busy from the commit that
// shows it until the compositor releases it: nothing may draw into it then.
class ShmBuffer {
 public:
  static constexpr std::int64_t BytesPerPixel = 4;
  // wl_shm takes a pool's size and a row's length as 32-bit numbers.
  static constexpr std::int64_t MostBytes = std::numeric_limits<std::int32_t>::max();
  static std::int64_t BytesFor(std::int64_t Width, std::int64_t Height) {
    return Width * Height * BytesPerPixel;
  }

  // Throws std::runtime_error when the memory cannot be had, or more than MostBytes is asked.
  ShmBuffer(wl_shm* Shm, int Width, int Height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  backend::PixelBuffer Pixels() const { return {pixels_, width_, height_, width_}; }
  wl_buffer* Proxy() const { return buffer_.get(); }
  bool Busy() const { return busy_; }
  void Attached() { busy_ = true; }

  // What was drawn in the other buffers since this one was last drawn: it lacks that.
  backend::Rect missed;

 private:
  int width_;
  int height_;
  std::size_t bytes_;
  std::uint32_t* pixels_ = nullptr;
  Handle<wl_buffer> buffer_;
  bool busy_ = false;
};

}  // namespace vcl::wayland
