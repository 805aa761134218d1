/*
 * Times a program under sway from just before its fork until sway announces a new window carrying
 * its pid. Start subscribes through WindowEvents, launches the program as a Child, then reads
 * events until one matches. On success the pid passes to the caller, who must end the program with
 * Stop; on an exception Child's destructor ends it. The time includes sway's sending of the event
 * and its reading here.
 */
#include "bench/wayland/FrameWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

// Applies separately to the subscription's reply and to the wait for the window.
constexpr std::chrono::seconds Timeout{20};

// A started program, ended and reaped with the object unless released.
class Child {
 public:
  Child(const std::vector<std::string>& Argv, const std::string& Directory) {
    // Built before the fork, so the child only has to change directory and exec. execv does not
    // search PATH, so Argv must start with a path to the program.
    std::vector<char*> argv;
    for (const std::string& arg : Argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      if (chdir(Directory.c_str()) != 0) _exit(127);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0) FrameWatcher::Stop(pid_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Leaves -1 behind, so the destructor no longer ends the program and the caller owns the pid.
  pid_t Release() { return std::exchange(pid_, -1); }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// sway's IPC ($SWAYSOCK), subscribed to window events: the reply to the subscription comes
// before any event, so no window mapped after the constructor is missed.
class WindowEvents {
 public:
  WindowEvents() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, because strcpy also writes the
    // terminating null.
    if (fd_ < 0 || path == nullptr || std::strlen(path) >= sizeof address.sun_path) {
      // The destructor does not run when a constructor throws, so the socket is closed by hand.
      Close();
      throw std::runtime_error("needs sway's IPC socket in SWAYSOCK");
    }
    std::strcpy(address.sun_path, path);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      Close();
      throw std::runtime_error("cannot reach sway's IPC socket");
    }
    Send(Subscribe, "[\"window\"]");
    if (Next(std::chrono::steady_clock::now() + Timeout).find("true") == std::string::npos) {
      Close();
      throw std::runtime_error("sway refused the subscription");
    }
  }
  ~WindowEvents() { Close(); }
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // The next message's payload, or throws at the deadline.
  std::string Next(std::chrono::steady_clock::time_point Deadline) {
    char header[HeaderBytes];
    Read(header, sizeof header, Deadline);
    std::uint32_t length = 0;
    // The length follows the 6 magic characters, at offset 6, in the machine's own byte order. The
    // type after it is read with the header but not examined.
    std::memcpy(&length, header + sizeof Magic - 1, sizeof length);
    std::string payload(length, '\0');
    Read(payload.data(), payload.size(), Deadline);
    return payload;
  }

 private:
  static constexpr char Magic[] = "i3-ipc";
  // 6 characters without the terminating null plus two 4-byte numbers: 14 bytes.
  static constexpr std::size_t HeaderBytes = sizeof Magic - 1 + 2 * sizeof(std::uint32_t);
  static constexpr std::uint32_t Subscribe = 2;

  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  void Send(std::uint32_t Type, const std::string& Payload) {
    std::string message(Magic, sizeof Magic - 1);
    const auto length = static_cast<std::uint32_t>(Payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&Type), sizeof Type);
    message += Payload;
    if (write(fd_, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
      throw std::runtime_error("cannot write to sway's IPC socket");
    }
  }
  void Read(char* Into, std::size_t Bytes, std::chrono::steady_clock::time_point Deadline) {
    // A stream socket may deliver a message in pieces, so this loops until all bytes are in. Each
    // wait gets only what is left until the deadline, so slow pieces cannot extend it.
    for (std::size_t got = 0; got < Bytes;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          Deadline - std::chrono::steady_clock::now());
      pollfd fd{fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        throw std::runtime_error("sway reported no window in time");
      }
      const ssize_t n = read(fd_, Into + got, Bytes - got);
      if (n <= 0) throw std::runtime_error("sway's IPC socket closed");
      got += static_cast<std::size_t>(n);
    }
  }

  int fd_;
};

// Whether a JSON event has "Key": Value, in json-c's spaced form or the compact one.
bool Has(const std::string& Event, const std::string& Key, const std::string& Value) {
  return Event.find("\"" + Key + "\": " + Value) != std::string::npos ||
         Event.find("\"" + Key + "\":" + Value) != std::string::npos;
}

long ResidentKilobytes(pid_t Pid) {
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // For "VmRSS:     5120 kB", substr drops the 6-character key and stol skips the blanks and
    // stops before the unit, giving 5120.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

FrameWatcher::Started FrameWatcher::Start(const std::vector<std::string>& Argv,
                                          const std::string& Directory) {
  // Subscribed before the fork, so even a very quick program's window is reported; the
  // connection's set-up also stays outside the measured time.
  WindowEvents events;
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  const auto start = std::chrono::steady_clock::now();
  Child program(Argv, Directory);
  // The comma ends the number: without it, pid 123 would also match an event for pid 1234.
  const std::string pid = std::to_string(program.Pid()) + ",";
  for (;;) {
    const std::string event = events.Next(deadline);
    // Other windows' events are skipped without renewing the deadline; Next throws once it passes.
    if (!Has(event, "change", "\"new\"") || !Has(event, "pid", pid)) continue;
    Started started;
    started.ToFrame = std::chrono::steady_clock::now() - start;
    started.ResidentKilobytes = ResidentKilobytes(program.Pid());
    // Released last, so an exception while the result is filled in still ends the program.
    started.Pid = program.Release();
    return started;
  }
}

// Blocks until the program has exited after SIGTERM, so no zombie is left behind.
void FrameWatcher::Stop(pid_t Pid) {
  kill(Pid, SIGTERM);
  int status = 0;
  waitpid(Pid, &status, 0);
}

}  // namespace bench
