// What only a POSIX file system has: FIFOs, sockets, symlinks, other processes' writers and
// the read lease that keeps them out.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "StreamTest.h"
#include "runtime/EFOpenError.h"
#include "runtime/ReadOnlyFile.h"
#include "runtime/TMemoryStream.h"

namespace {

using runtime::TMemoryStream;
using streamtest::Counting;
using streamtest::FileReads;
using streamtest::TMemoryStreamTest;
namespace fs = std::filesystem;

// A child process that holds "1.ima" open for writing until the guard goes.
class WriterProcess {
 public:
  WriterProcess() {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);  // or the parent's close would never reach us
      const int fd = ::open("1.ima", O_WRONLY);
      char byte = fd >= 0 ? 'y' : 'n';
      (void)!::write(ready[1], &byte, 1);
      (void)!::read(release[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    opened_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    release_ = release[1];
  }
  ~WriterProcess() {
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Opened() const { return opened_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool opened_ = false;
};

void MakeSocket(const testsupport::TempDir& Dir) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (Dir / "1.ima").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

TEST_F(TMemoryStreamTest, SpecialFilesCannotBeOpened) {
  const std::pair<const char*, std::function<void(const testsupport::TempDir&)>> cases[] = {
      // Opening a FIFO for reading would wait for a writer forever without O_NONBLOCK.
      {"fifo", [](auto& d) { ASSERT_EQ(::mkfifo((d / "1.ima").c_str(), 0600), 0); }},
      {"socket", MakeSocket},
      {"dangling symlink", [](auto& d) { fs::create_symlink(d / "nowhere", d / "1.ima"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_ / "1.ima");
    make(dir_);
    ExpectLoadFails("Cannot open file 1.ima");
  }
}

TEST_F(TMemoryStreamTest, FileHeldOpenForWritingByAnotherProcessCannotBeOpened) {
  dir_.Write("1.ima", Counting(16));
  WriterProcess writer;
  ASSERT_TRUE(writer.Opened());
  ExpectLoadFails("Cannot open file 1.ima");
}

// Tries, from another process, to open 1.ima for writing without waiting; returns its errno.
int WriterOpenErrno() {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open("1.ima", O_WRONLY | O_NONBLOCK);
    ::_exit(fd >= 0 ? 0 : errno);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WEXITSTATUS(status);
}

int writerErrnoDuringRead = -1;

std::int64_t ReadWhileAWriterTries(runtime::ReadOnlyFile& File, void* Buffer, std::size_t Count) {
  writerErrnoDuringRead = WriterOpenErrno();
  return File.ReadSome(Buffer, Count);
}

TEST_F(TMemoryStreamTest, WritersWaitDuringTheReadAndMayOpenRightAfter) {
  dir_.Write("1.ima", Counting(64));
  {
    // Skip where the file system offers no leases: the load then reads without one.
    const int fd = ::open("1.ima", O_RDONLY);
    const bool leases = ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    ::close(fd);
    if (!leases) GTEST_SKIP() << "no file leases here: " << std::strerror(errno);
  }
  TMemoryStream stream;
  {
    FileReads reads("1.ima", &ReadWhileAWriterTries);
    // The writer's attempt breaks the lease, which signals us; that must not end the process.
    stream.LoadFromSource(reads);
  }
  EXPECT_EQ(writerErrnoDuringRead, EWOULDBLOCK);
  EXPECT_EQ(stream.Size(), 64);
  // The program's own load gives the file back as soon as it has read it.
  stream.LoadFromFile("1.ima");
  EXPECT_EQ(WriterOpenErrno(), 0);
}

}  // namespace
