// Every fault a click can meet on any system, through the real window and the central error
// handling: each shows its exact message, keeps the old picture, leaks nothing, and the next
// click with a good file shows that file. The faults only POSIX makes are in
// PosixFaultMatrixTest.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FaultRun.h"
#include "SampleFileFaults.h"

namespace {

using namespace reliability;  // its fault makers read as the table's rows

constexpr std::int64_t TwoGiB = std::int64_t{1} << 31;

class FaultMatrix : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultMatrix, ShowsTheMessageKeepsThePictureAndRecovers) {
  EXPECT_EQ(RunRow(GetParam()).Text(), Expected(GetParam()).Text());
}

const char* const CannotOpen = "Cannot open file 1.ima.";

INSTANTIATE_TEST_SUITE_P(
    Rows, FaultMatrix,
    ::testing::Values(
        FaultRow{"MissingFile", Nothing, CannotOpen}, FaultRow{"Directory", Directory, CannotOpen},
        FaultRow{"EmptyFile", [] { return Bytes(0); },
                 "1.ima holds 0 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"OneByte", [] { return Bytes(1); },
                 "1.ima holds 1 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"OneByteShort", [] { return Bytes(131071); },
                 "1.ima holds 131071 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"ExactlyOnePicture", [] { return Bytes(131072); }, nullptr},
        FaultRow{"OneByteOver", [] { return Bytes(131073); }, nullptr},
        FaultRow{"Sparse2GiB", [] { return Sparse(TwoGiB); }, "Range check error."},
        FaultRow{"ReadComesUpShort", ShortRead, "Stream read error."}),
    [](const ::testing::TestParamInfo<FaultRow>& Info) { return std::string(Info.param.Name); });

}  // namespace
