/*
 * Makes a memory file, maps it for drawing and wraps the same memory in a wl_buffer for the
 * compositor. The constructor either acquires all of it or throws, and the release event clears
 * the busy mark that the owner set.
 */
#include "ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace wltest {

namespace {
constexpr int kBytesPerPixel = 4;
}

ShmBuffer::ShmBuffer(wl_shm* Shm, int Width, int Height)
    : width_(Width),
      height_(Height),
      size_(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * kBytesPerPixel) {
  fd_ = ::memfd_create("wltest-buffer", MFD_CLOEXEC);
  if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
    // Copied before close(), which may change errno. The destructor does not run when a
    // constructor throws, so the descriptor is closed here.
    const std::string why = std::strerror(errno);
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("cannot make a shared memory file for a buffer: " + why);
  }
  data_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (data_ == MAP_FAILED) {
    const std::string why = std::strerror(errno);
    ::close(fd_);
    throw std::runtime_error("cannot map a buffer's shared memory: " + why);
  }
  // The pool may go at once: the buffer keeps the memory.
  wl_shm_pool* pool = wl_shm_create_pool(Shm, fd_, static_cast<std::int32_t>(size_));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, Width, Height, Width * kBytesPerPixel,
                                      WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  static const wl_buffer_listener kListener = {&ShmBuffer::OnRelease};
  wl_buffer_add_listener(buffer_, &kListener, this);
}

ShmBuffer::~ShmBuffer() {
  // The wl_buffer goes first, so no later release event can reach this object through the
  // listener's user data.
  wl_buffer_destroy(buffer_);
  ::munmap(data_, size_);
  ::close(fd_);
}

void ShmBuffer::OnRelease(void* Data, wl_buffer*) {
  static_cast<ShmBuffer*>(Data)->busy_ = false;
}

}  // namespace wltest
