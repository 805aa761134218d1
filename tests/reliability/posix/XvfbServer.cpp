#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

extern char** environ;

namespace reliability {
namespace {

constexpr std::chrono::milliseconds StartBound{30000};

// The read end is ours; the server writes its display number into the write end.
struct Pipe {
  int Ends[2] = {-1, -1};
  Pipe() {
    if (::pipe2(Ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  }
  ~Pipe() {
    for (const int end : Ends) {
      if (end >= 0) ::close(end);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
};

}  // namespace

XvfbServer::XvfbServer() {
  Pipe number;
  // The write end goes to the server as it is: only it loses close-on-exec.
  const int writeEnd = number.Ends[1];
  ::fcntl(writeEnd, F_SETFD, 0);
  const std::string displayFd = std::to_string(writeEnd);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"Xvfb",     "-displayfd",   displayFd.c_str(), "-screen",
                        "0",        "1280x1024x24", "-nolisten",       "tcp",
                        "-noreset", nullptr};
  const int error =
      ::posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(error));
  ::close(number.Ends[1]);
  number.Ends[1] = -1;
  // The number, then a newline in a write of its own: closing the pipe before that would
  // make the server fail.
  std::string digits;
  const auto end = std::chrono::steady_clock::now() + StartBound;
  while (digits.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd fd{number.Ends[0], POLLIN, 0};
    char got[16];
    ssize_t read = 0;
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0 ||
        (read = ::read(number.Ends[0], got, sizeof got)) <= 0) {
      Kill();
      throw std::runtime_error("Xvfb did not start");
    }
    digits.append(got, static_cast<std::size_t>(read));
  }
  name_ = ":" + std::to_string(std::stoi(digits));
}

XvfbServer::~XvfbServer() {
  Kill();
}

void XvfbServer::Stop() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void XvfbServer::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace reliability
