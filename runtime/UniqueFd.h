#pragma once

#include <unistd.h>

#include <utility>

namespace runtime {

// Owns one POSIX file descriptor and closes it on every path out of its scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int Fd) noexcept : fd_(Fd) {}
  UniqueFd(UniqueFd&& Other) noexcept : fd_(std::exchange(Other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& Other) noexcept {
    if (this != &Other) {
      Reset();
      fd_ = std::exchange(Other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  int Release() noexcept { return std::exchange(fd_, -1); }
  void Reset() noexcept {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
};

}  // namespace runtime
