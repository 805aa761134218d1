#pragma once

#include <cstddef>
#include <cstdint>

struct wl_buffer;
struct wl_shm;

namespace wltest {

// One xrgb8888 wl_buffer in a shared memory file of its own. Busy from attach until the
// compositor releases it; its owner may drop it only then.
class ShmBuffer {
 public:
  ShmBuffer(wl_shm* Shm, int Width, int Height);
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;
  ~ShmBuffer();

  std::uint32_t* Pixels() const { return static_cast<std::uint32_t*>(data_); }
  wl_buffer* Buffer() const { return buffer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Busy() const { return busy_; }
  void MarkBusy() { busy_ = true; }

 private:
  static void OnRelease(void* Data, wl_buffer* Buffer);

  int width_;
  int height_;
  std::size_t size_;
  int fd_ = -1;
  void* data_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  bool busy_ = false;
};

}  // namespace wltest
