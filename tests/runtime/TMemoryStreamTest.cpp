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
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "CurrentDirectory.h"
#include "TempDir.h"
#include "runtime/EFOpenError.h"
#include "runtime/ERangeError.h"
#include "runtime/EReadError.h"
#include "runtime/TMemoryStream.h"

namespace {

using runtime::TMemoryStream;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Counting(std::size_t Size) {
  std::vector<std::uint8_t> bytes(Size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// Runs each test inside its own empty directory, as the program runs inside the user's.
class TMemoryStreamTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::CurrentDirectory inDir_{dir_.Path()};
};

// Makes every read deliver at most half of what was asked, then nothing: a file that shrank.
ssize_t ShortRead(int Fd, void* Buffer, std::size_t Count) {
  static thread_local int calls = 0;
  if (++calls % 2 == 0) return 0;
  return ::read(Fd, Buffer, Count / 2);
}

class ReadFunctionGuard {
 public:
  explicit ReadFunctionGuard(TMemoryStream::ReadFunction Read)
      : previous_(TMemoryStream::SetReadFunction(Read)) {}
  ~ReadFunctionGuard() { TMemoryStream::SetReadFunction(previous_); }

 private:
  TMemoryStream::ReadFunction previous_;
};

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

struct FailureCase {
  const char* name;
  std::function<void(const testsupport::TempDir&)> make;
  const char* message;
};

void MakeSocket(const testsupport::TempDir& Dir) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (Dir / "1.ima").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

TEST_F(TMemoryStreamTest, FailuresRaiseTheirMessageAndLeaveTheStreamEmpty) {
  const FailureCase cases[] = {
      {"missing file", [](auto&) {}, "Cannot open file 1.ima"},
      {"directory", [](auto& d) { fs::create_directory(d / "1.ima"); }, "Cannot open file 1.ima"},
      // Opening a FIFO for reading would wait for a writer forever without O_NONBLOCK.
      {"fifo", [](auto& d) { ASSERT_EQ(::mkfifo((d / "1.ima").c_str(), 0600), 0); },
       "Cannot open file 1.ima"},
      {"socket", MakeSocket, "Cannot open file 1.ima"},
      {"dangling symlink", [](auto& d) { fs::create_symlink(d / "nowhere", d / "1.ima"); },
       "Cannot open file 1.ima"},
      // Sparse, so the test costs no disk; the size alone must be refused before reserving memory.
      {"3 GiB file", [](auto& d) { fs::resize_file(d.Write("1.ima", {}), 3ull << 30); },
       "Range check error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "1.ima");
    c.make(dir_);
    TMemoryStream stream;
    try {
      stream.LoadFromFile("1.ima");
      ADD_FAILURE() << "loaded";
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
  }
}

TEST_F(TMemoryStreamTest, NameInTheMessageIsExactlyAsPassed) {
  TMemoryStream stream;
  try {
    stream.LoadFromFile("./sub/../1.ima");
    FAIL() << "loaded";
  } catch (const runtime::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file ./sub/../1.ima");
  }
}

TEST_F(TMemoryStreamTest, ReadComingUpShortIsAStreamReadErrorAndKeepsTheOldContents) {
  dir_.Write("1.ima", Counting(1000));
  TMemoryStream stream;
  stream.LoadFromFile("1.ima");
  const void* before = stream.Memory();

  ReadFunctionGuard guard(&ShortRead);
  EXPECT_THROW(
      {
        try {
          stream.LoadFromFile("1.ima");
        } catch (const runtime::EReadError& e) {
          EXPECT_EQ(e.Message(), "Stream read error");
          throw;
        }
      },
      runtime::EReadError);
  EXPECT_EQ(stream.Size(), 1000);
  EXPECT_EQ(stream.Memory(), before);
}

TEST_F(TMemoryStreamTest, FileHeldOpenForWritingByAnotherProcessCannotBeOpened) {
  dir_.Write("1.ima", Counting(16));
  WriterProcess writer;
  ASSERT_TRUE(writer.Opened());
  TMemoryStream stream;
  try {
    stream.LoadFromFile("1.ima");
    FAIL() << "loaded while another process writes";
  } catch (const runtime::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file 1.ima");
  }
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

ssize_t ReadWhileAWriterTries(int Fd, void* Buffer, std::size_t Count) {
  writerErrnoDuringRead = WriterOpenErrno();
  return ::read(Fd, Buffer, Count);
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
    ReadFunctionGuard guard(&ReadWhileAWriterTries);
    // The writer's attempt breaks the lease, which signals us; that must not end the process.
    stream.LoadFromFile("1.ima");
  }
  EXPECT_EQ(writerErrnoDuringRead, EWOULDBLOCK);
  EXPECT_EQ(WriterOpenErrno(), 0);
  EXPECT_EQ(stream.Size(), 64);
}

TEST_F(TMemoryStreamTest, LoadsTheWholeFileAndReadsItBackInPieces) {
  const auto bytes = Counting(300);
  dir_.Write("1.ima", bytes);
  TMemoryStream stream;
  stream.LoadFromFile("1.ima");
  ASSERT_EQ(stream.Size(), 300);
  EXPECT_EQ(std::memcmp(stream.Memory(), bytes.data(), bytes.size()), 0);

  std::vector<std::uint8_t> out(400, 0xEE);
  EXPECT_EQ(stream.Read(out.data(), 200), 200);
  EXPECT_EQ(stream.Read(out.data() + 200, 200), 100);  // only what is left
  EXPECT_EQ(stream.Read(out.data(), 1), 0);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), out.begin()));
  EXPECT_EQ(out[300], 0xEE);
}

TEST_F(TMemoryStreamTest, EmptyFileLoadsAsAnEmptyStream) {
  dir_.Write("1.ima", {});
  TMemoryStream stream;
  EXPECT_NO_THROW(stream.LoadFromFile("1.ima"));
  EXPECT_EQ(stream.Size(), 0);
  std::uint8_t byte = 0;
  EXPECT_EQ(stream.Read(&byte, 1), 0);
}

}  // namespace
