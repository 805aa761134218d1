// The share modes of a Windows file system: the loader shares reading only. Share modes are
// checked per handle, so a second handle in this process stands for another process's.
#include <windows.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "StreamTest.h"
#include "runtime/ReadOnlyFile.h"
#include "runtime/TMemoryStream.h"
#include "runtime/win32/UniqueHandle.h"

namespace {

using runtime::TMemoryStream;
using runtime::UniqueHandle;
using streamtest::Counting;
using streamtest::ReadFunctionGuard;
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
    ReadFunctionGuard guard(&ReadWhileAWriterTries);
    stream.LoadFromFile("1.ima");
  }
  EXPECT_EQ(writerErrorDuringRead, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(WriterOpenError(), 0u);
  EXPECT_EQ(stream.Size(), 64);
}

std::int64_t NothingArrives(runtime::ReadOnlyFile&, void*, std::size_t) {
  return 0;
}

// A handle left open would keep every writer out until the process ends.
TEST_F(TMemoryStreamTest, EveryFailureAfterTheOpenClosesTheFile) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"read comes up short",
       [this] {
         dir_.Write("1.ima", Counting(64));
         ReadFunctionGuard guard(&NothingArrives);
         ExpectLoadFails("Stream read error");
       }},
      {"size out of range",
       [this] {
         fs::resize_file(dir_.Write("1.ima", {}), 3ull << 30);
         ExpectLoadFails("Range check error");
       }},
  };
  for (const auto& [name, fail] : cases) {
    SCOPED_TRACE(name);
    fail();
    EXPECT_EQ(WriterOpenError(), 0u);
  }
}

}  // namespace
