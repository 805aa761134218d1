/*
 * Runs a program with its stdin and stdout on pipes, collects its output as lines and asks it to
 * end by closing its stdin. ReadSome() is the one place that reads; WaitForLine() and Finish()
 * both go through it, so lines that arrive during either stay available to later searches. Nothing
 * reads between these calls, so a child that writes a lot can block on a full pipe until the next
 * one.
 */
#include "ClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace wltest {

namespace {
constexpr std::chrono::milliseconds kGraceOnDestroy{2000};
constexpr std::chrono::milliseconds kWaitSlice{10};
constexpr int kSignalStatusBase = 128;

// Follows the shell's convention: death by signal 9 gives 137. Results are never negative, which
// leaves -1 free for "still running".
int StatusOf(int WaitStatus) {
  if (WIFEXITED(WaitStatus)) return WEXITSTATUS(WaitStatus);
  return kSignalStatusBase + WTERMSIG(WaitStatus);
}
}  // namespace

ClientProcess::ClientProcess(const std::vector<std::string>& Argv) {
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  // O_CLOEXEC keeps the parent's pipe ends out of the child. If it inherited the write end of its
  // own stdin, closing input_ would not end that input.
  if (::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    throw std::runtime_error("cannot make a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : Argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // posix_spawn() does not search PATH, so the first argument has to be a usable path, and Argv
  // must not be empty.
  const int error = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  input_ = input[1];
  output_ = output[0];
  if (error != 0) {
    ::close(input_);
    ::close(output_);
    throw std::runtime_error("cannot start " + Argv.front() + ": " + std::strerror(error));
  }
}

ClientProcess::~ClientProcess() {
  // Closing stdin gives the child 2 s to leave by itself. After a kill, waitpid() still has to
  // collect it, or a zombie would remain.
  if (Finish(kGraceOnDestroy) < 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(output_);
}

// Returns false only once the output has ended; a timeout returns true, so callers have to watch
// their own deadline.
bool ClientProcess::ReadSome(std::chrono::milliseconds Timeout) {
  if (ended_) return false;
  pollfd fd = {output_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(Timeout.count())) <= 0) return true;
  std::array<char, 4096> chunk{};
  const ssize_t n = ::read(output_, chunk.data(), chunk.size());
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  partial_.append(chunk.data(), static_cast<std::size_t>(n));
  // A line may arrive in pieces: "fra" waits in partial_ until "me done\n" completes it.
  for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

// Each call searches from the oldest line, so a line found before is found again.
std::string ClientProcess::WaitForLine(const std::string& Prefix,
                                       std::chrono::milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  std::size_t seen = 0;
  for (;;) {
    for (; seen < lines_.size(); ++seen) {
      if (lines_[seen].rfind(Prefix, 0) == 0) return lines_[seen];
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(left)) return "";
  }
}

int ClientProcess::Finish(std::chrono::milliseconds Timeout) {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  // A collected child cannot be waited for twice, so later calls return the stored status.
  if (status_ >= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  int wait_status = 0;
  while (::waitpid(pid_, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    // Reading on keeps the child from blocking on a full pipe while it exits. Once the output has
    // ended ReadSome() returns at once, and the sleep prevents a busy loop.
    if (!ReadSome(kWaitSlice)) std::this_thread::sleep_for(kWaitSlice);
  }
  status_ = StatusOf(wait_status);
  return status_;
}

}  // namespace wltest
