/*
 * Exercises loading a file into a memory stream, reading it back and the state a failed load
 * leaves. Most tests put 1.ima into the fixture's dir_ and load it by its bare name, so that
 * folder must be the current directory. The short read test goes through a FileReads source
 * instead, which lets ShortRead stand in for the plain read.
 */
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "StreamTest.h"
#include "runtime/EFOpenError.h"
#include "runtime/EReadError.h"
#include "runtime/ReadOnlyFile.h"
#include "runtime/TMemoryStream.h"

namespace {

using runtime::TMemoryStream;
using streamtest::Counting;
using streamtest::FileReads;
using streamtest::TMemoryStreamTest;
namespace fs = std::filesystem;

// Makes every read deliver at most half of what was asked, then nothing: a file that shrank.
std::int64_t ShortRead(runtime::ReadOnlyFile& File, void* Buffer, std::size_t Count) {
  static thread_local int calls = 0;
  // The counter outlives a load, so data comes first only after an even number of earlier calls:
  // call 1 asks for Count / 2 bytes, call 2 gives 0.
  if (++calls % 2 == 0) return 0;
  return File.ReadSome(Buffer, Count / 2);
}

struct FailureCase {
  const char* name;
  std::function<void(const testsupport::TempDir&)> make;
  const char* message;
};

TEST_F(TMemoryStreamTest, FailuresRaiseTheirMessageAndLeaveTheStreamEmpty) {
  const FailureCase cases[] = {
      {"missing file", [](auto&) {}, "Cannot open file 1.ima"},
      {"directory", [](auto& d) { fs::create_directory(d / "1.ima"); }, "Cannot open file 1.ima"},
      // Sparse, so the test costs no disk; the size alone must be refused before reserving memory.
      {"3 GiB file", [](auto& d) { fs::resize_file(d.Write("1.ima", {}), 3ull << 30); },
       "Range check error"},
      {"2 GiB file, one byte more than a signed 32-bit count holds",
       [](auto& d) { fs::resize_file(d.Write("1.ima", {}), 1ull << 31); }, "Range check error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, file or directory; the directory case would otherwise
    // make the next case's Write fail. For the missing file this removal is the whole setup.
    fs::remove_all(dir_ / "1.ima");
    c.make(dir_);
    ExpectLoadFails(c.message);
  }
}

// Fails if the loader normalises the path or makes it absolute before building the message.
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

  FileReads shortReads("1.ima", &ShortRead);
  // The inner catch checks the message and rethrows, because EXPECT_THROW must still see the
  // exception.
  EXPECT_THROW(
      {
        try {
          stream.LoadFromSource(shortReads);
        } catch (const runtime::EReadError& e) {
          EXPECT_EQ(e.Message(), "Stream read error");
          throw;
        }
      },
      runtime::EReadError);
  EXPECT_EQ(stream.Size(), 1000);
  EXPECT_EQ(stream.Memory(), before);
}

TEST_F(TMemoryStreamTest, LoadsTheWholeFileAndReadsItBackInPieces) {
  const auto bytes = Counting(300);
  dir_.Write("1.ima", bytes);
  TMemoryStream stream;
  stream.LoadFromFile("1.ima");
  ASSERT_EQ(stream.Size(), 300);
  EXPECT_EQ(std::memcmp(stream.Memory(), bytes.data(), bytes.size()), 0);

  // The filler past byte 300 shows an overrun: the second read asks for 200 but may write only
  // 100, so out[300] must stay 0xEE.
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
