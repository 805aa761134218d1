#pragma once

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CurrentDirectory.h"
#include "TempDir.h"
#include "runtime/Exception.h"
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

// Swaps the stream's read call for one test.
class ReadFunctionGuard {
 public:
  explicit ReadFunctionGuard(runtime::TMemoryStream::ReadFunction Read)
      : previous_(runtime::TMemoryStream::SetReadFunction(Read)) {}
  ~ReadFunctionGuard() { runtime::TMemoryStream::SetReadFunction(previous_); }
  ReadFunctionGuard(const ReadFunctionGuard&) = delete;
  ReadFunctionGuard& operator=(const ReadFunctionGuard&) = delete;

 private:
  runtime::TMemoryStream::ReadFunction previous_;
};

}  // namespace streamtest
