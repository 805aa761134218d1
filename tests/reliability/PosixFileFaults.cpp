/*
 * Turns 1.ima in the current folder into faults that take POSIX calls or permission bits. Where
 * the directory entry alone is the fault, the maker returns null; the socket and the writing
 * process live inside the returned Held and end with its last copy. The fifo, link and socket need
 * the name to be free, since their calls fail on an existing entry.
 */
#include "PosixFileFaults.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "image/ImageConstants.h"
#include "runtime/UniqueFd.h"

namespace reliability {
namespace {

using runtime::UniqueFd;

// Another process that holds 1.ima open for writing until this object goes.
class Writer {
 public:
  Writer() {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe2 failed");
    UniqueFd readyRead(ready[0]), readyWrite(ready[1]), releaseRead(release[0]);
    release_ = UniqueFd(release[1]);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      // A copy of a process with an X connection: only plain system calls from here.
      ::close(release_.Get());
      const int file = ::open(image::SampleFileName, O_WRONLY);
      char answer = file >= 0 ? 'y' : 'n';
      if (::write(readyWrite.Get(), &answer, 1) == 1) {
        // Nobody writes to this pipe: read blocks until the parent's end closes, then returns 0.
        // The child closed its own copy of that end above, or it would wait for itself.
        while (::read(releaseRead.Get(), &answer, 1) > 0) {
        }
      }
      ::_exit(0);
    }
    // With the parent's copy gone, a child that dies unanswered gives the read below end of file
    // instead of a hang.
    readyWrite.Reset();
    char answer = 'n';
    if (::read(readyRead.Get(), &answer, 1) != 1 || answer != 'y')
      throw std::runtime_error("the writer could not open 1.ima");
  }
  ~Writer() {
    // Must come before waitpid: the child exits only once this end is closed.
    release_.Reset();
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

 private:
  UniqueFd release_;
  pid_t pid_ = -1;
};

}  // namespace

Held Fifo() {
  if (::mkfifo(image::SampleFileName, 0644) != 0) throw std::runtime_error("mkfifo failed");
  return nullptr;
}

Held Symlink(const char* Target) {
  std::filesystem::create_symlink(Target, image::SampleFileName);
  return nullptr;
}

Held ListeningSocket() {
  auto socket = std::make_shared<UniqueFd>(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, image::SampleFileName);
  if (!*socket ||
      ::bind(socket->Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket->Get(), 1) != 0)
    throw std::runtime_error("cannot bind a socket to 1.ima");
  return socket;
}

Held HeldOpenForWriting() {
  // The file has to exist first, as the writer opens it without O_CREAT.
  Bytes(image::SampleBytes);
  return std::make_shared<Writer>();
}

Held Unreadable() {
  Bytes(image::SampleBytes);
  std::filesystem::permissions(image::SampleFileName, std::filesystem::perms::none);
  return nullptr;
}

}  // namespace reliability
