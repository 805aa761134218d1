/*
 * Holds a Windows handle so that it is closed once: a move or Release() leaves
 * INVALID_HANDLE_VALUE behind, and the destructor then does nothing.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace runtime {

// Owns one kernel object HANDLE and closes it on every path out of its scope.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE Handle) noexcept : handle_(Handle) {}
  UniqueHandle(UniqueHandle&& Other) noexcept
      : handle_(std::exchange(Other.handle_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& Other) noexcept {
    // Without this test a self-move would close the handle and keep nothing.
    if (this != &Other) {
      Reset();
      handle_ = std::exchange(Other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  HANDLE Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept {
    // Both values count as empty, since CreateFileW reports failure with INVALID_HANDLE_VALUE and
    // calls such as CreateEventW with null.
    return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr;
  }
  HANDLE Release() noexcept { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void Reset() noexcept {
    if (*this) ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace runtime
