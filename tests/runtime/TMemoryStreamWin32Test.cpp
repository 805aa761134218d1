// The share modes of a Windows file system: the loader shares reading only. Share modes are
// checked per handle, so a second handle in this process stands for another process's.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "StreamTest.h"
#include "runtime/ReadOnlyFile.h"
#include "runtime/TMemoryStream.h"
#include "runtime/win32/UniqueHandle.h"

namespace {

using runtime::TMemoryStream;
using runtime::UniqueHandle;
using streamtest::Counting;
using streamtest::FileReads;
using streamtest::TMemoryStreamTest;
namespace fs = std::filesystem;

UniqueHandle OpenForWriting() {
  return UniqueHandle(::CreateFileW(L"1.ima", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// 0 when a writer could open 1.ima right now, else the system's error code.
DWORD WriterOpenError() {
  const UniqueHandle writer = OpenForWriting();
  return writer ? 0 : ::GetLastError();
}

TEST_F(TMemoryStreamTest, FileHeldOpenForWritingCannotBeOpened) {
  dir_.Write("1.ima", Counting(16));
  const UniqueHandle writer = OpenForWriting();
  ASSERT_TRUE(writer);
  ExpectLoadFails("Cannot open file 1.ima");
}

DWORD writerErrorDuringRead = 0;

std::int64_t ReadWhileAWriterTries(runtime::ReadOnlyFile& File, void* Buffer, std::size_t Count) {
  writerErrorDuringRead = WriterOpenError();
  return File.ReadSome(Buffer, Count);
}

TEST_F(TMemoryStreamTest, WritersAreKeptOutDuringTheReadAndMayOpenRightAfter) {
  dir_.Write("1.ima", Counting(64));
  TMemoryStream stream;
  {
    FileReads reads("1.ima", &ReadWhileAWriterTries);
    stream.LoadFromSource(reads);
  }
  EXPECT_EQ(writerErrorDuringRead, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(stream.Size(), 64);
  // The program's own load gives the file back as soon as it has read it.
  stream.LoadFromFile("1.ima");
  EXPECT_EQ(WriterOpenError(), 0u);
}

// 0 when no handle holds the file any more: an open that shares nothing succeeds.
DWORD ExclusiveOpenError(const std::string& Name) {
  const UniqueHandle file(::CreateFileW(fs::path(Name).c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? 0 : ::GetLastError();
}

// Where the tests run under Wine, Linux's system files are there too: they announce a page and
// deliver a few bytes, a real file whose reading ends early.
const char* const ReadsShort = "Z:\\sys\\devices\\system\\cpu\\online";

// A handle left open would keep every writer out until the process ends.
TEST_F(TMemoryStreamTest, EveryFailureAfterTheOpenClosesTheFile) {
  struct FailureCase {
    const char* name;
    std::string file;
    const char* message;
  };
  fs::resize_file(dir_.Write("1.ima", {}), 3ull << 30);
  const FailureCase cases[] = {
      {"read comes up short", ReadsShort, "Stream read error"},
      {"size out of range", "1.ima", "Range check error"},
  };
  for (const auto& [name, file, message] : cases) {
    SCOPED_TRACE(name);
    if (::GetFileAttributesW(fs::path(file).c_str()) == INVALID_FILE_ATTRIBUTES) {
      ADD_FAILURE() << "no file here reads short: " << file;
      continue;
    }
    TMemoryStream stream;
    try {
      stream.LoadFromFile(file);
      ADD_FAILURE() << "loaded";
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(ExclusiveOpenError(file), 0u);
  }
}

}  // namespace
