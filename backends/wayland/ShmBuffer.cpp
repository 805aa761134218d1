/*
 * Makes the shared pixel memory behind one window buffer and offers it to the compositor. The
 * constructor checks the size, creates a memory file, maps it for drawing and builds the wl_buffer
 * over the same bytes, so pixels reach the compositor without being sent. The busy flag ties the
 * two sides together: the release event clears it.
 */
#include "backends/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vcl::wayland {
namespace {

// The memory file, closed once the compositor and the mapping have it.
class MemoryFile {
 public:
  explicit MemoryFile(std::size_t Bytes) : fd_(memfd_create("imaview-buffer", MFD_CLOEXEC)) {
    if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(Bytes)) != 0) {
      throw std::runtime_error(std::string("Cannot make the window's pixel memory: ") +
                               std::strerror(errno) + ".");
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* Shm, int Width, int Height)
    : width_(Width), height_(Height), bytes_(static_cast<std::size_t>(BytesFor(Width, Height))) {
  // A new buffer lacks the whole picture, so its first frame must fill all of it.
  missed = {0, 0, Width, Height};
  // At four bytes a pixel, 23170 x 23170 (2147395600 bytes) still fits; 23171 x 23171 does not.
  if (Width <= 0 || Height <= 0 || BytesFor(Width, Height) > MostBytes) {
    throw std::runtime_error("A window buffer of " + std::to_string(Width) + " x " +
                             std::to_string(Height) + " pixels is more than Wayland takes.");
  }
  // Closing at the constructor's end is fine: libwayland duplicates the descriptor when it queues
  // the request.
  const MemoryFile file(bytes_);
  void* mapped = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, file.Fd(), 0);
  if (mapped == MAP_FAILED) {
    throw std::runtime_error(std::string("Cannot map the window's pixel memory: ") +
                             std::strerror(errno) + ".");
  }
  pixels_ = static_cast<std::uint32_t*>(mapped);
  // The pool may go at once: the buffer keeps the memory.
  wl_shm_pool* pool = wl_shm_create_pool(Shm, file.Fd(), static_cast<std::int32_t>(bytes_));
  buffer_.reset(wl_shm_pool_create_buffer(pool, 0, Width, Height,
                                          static_cast<std::int32_t>(Width * BytesPerPixel),
                                          WL_SHM_FORMAT_XRGB8888));
  wl_shm_pool_destroy(pool);
  // Static because libwayland keeps the pointer to the listener, not a copy.
  static constexpr wl_buffer_listener listener{
      [](void* Data, wl_buffer*) { static_cast<ShmBuffer*>(Data)->busy_ = false; }};
  wl_buffer_add_listener(buffer_.get(), &listener, this);
}

ShmBuffer::~ShmBuffer() {
  // Before the unmapping; left to the member's own destructor, it would come after.
  buffer_.reset();
  munmap(pixels_, bytes_);
}

}  // namespace vcl::wayland
