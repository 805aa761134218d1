#pragma once

#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CurrentDirectory.h"
#include "TempDir.h"
#include "runtime/ByteSource.h"
#include "runtime/Exception.h"
#include "runtime/ReadOnlyFile.h"
#include "runtime/TMemoryStream.h"

namespace streamtest {

inline std::vector<std::uint8_t> Counting(std::size_t Size) {
  std::vector<std::uint8_t> bytes(Size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// Runs each test inside its own empty directory, as the program runs inside the user's.
class TMemoryStreamTest : public ::testing::Test {
 protected:
  // Loads "1.ima" expecting Message, and checks that the stream stayed empty.
  static void ExpectLoadFails(const std::string& Message) {
    runtime::TMemoryStream stream;
    try {
      stream.LoadFromFile("1.ima");
      ADD_FAILURE() << "loaded";
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.Message(), Message);
    }
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
  }

  testsupport::TempDir dir_;
  testsupport::CurrentDirectory inDir_{dir_.Path()};
};

// A file opened as the program opens it, read through Read instead of its own reads: reads
// that come up short, or a step taken while the file is open and being read.
class FileReads : public runtime::ByteSource {
 public:
  using Read = std::function<std::int64_t(runtime::ReadOnlyFile& File, void* Buffer,
                                          std::size_t Count)>;

  FileReads(const std::string& FileName, Read Read) : file_(FileName), read_(std::move(Read)) {}

  std::int64_t Size() const noexcept override { return file_.Size(); }
  std::int64_t ReadSome(void* Buffer, std::size_t Count) noexcept override {
    return read_(file_, Buffer, Count);
  }

 private:
  runtime::ReadOnlyFile file_;
  Read read_;
};

}  // namespace streamtest
