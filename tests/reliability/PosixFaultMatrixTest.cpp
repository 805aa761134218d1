// The faults a click can meet that only a POSIX system makes: special files, links, another
// process's write, permissions, and too little memory, the last two in a child process that
// gave up root's rights or lowered its limits. Checked as FaultMatrixTest.cpp checks the rest.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "AddressSpaceLimit.h"
#include "ArrayAllocationSeam.h"
#include "ChildRun.h"
#include "FaultRun.h"
#include "PosixFileFaults.h"
#include "ProcessFigures.h"
#include "TempDir.h"
#include "image/ImageConstants.h"

namespace {

using namespace reliability;  // its fault makers read as the table's rows

constexpr std::int64_t TwoGiB = std::int64_t{1} << 31;
// Big enough that the click's copy cannot fit beside the stream's under the limit below.
constexpr std::int64_t ArrayRowBytes = std::int64_t{64} << 20;
constexpr std::int64_t MiB = std::int64_t{1} << 20;

// Where a row runs.
enum class Where {
  Here,           // in this process
  Unprivileged,   // in a child that gave up root's rights, which would read any file
  LowMemory,      // in a child whose memory cannot hold the file
  NoArrayMemory,  // in a child whose click cannot have its own copy of the file
};

struct PosixFaultRow {
  FaultRow Row;
  Where Run = Where::Here;
};

void PrintTo(const PosixFaultRow& Row, std::ostream* Out) {
  *Out << Row.Row.Name;
}

// Puts in place, for the faulty click only, the memory shortage the row is about.
std::shared_ptr<void> MemoryShortage(Where Run) {
  if (Run == Where::LowMemory && !reliability::UnderAddressSanitizer) {
    return std::make_shared<AddressSpaceLimit>(256 * MiB);  // far from 2 GiB
  }
  if (Run == Where::NoArrayMemory) {
#if RELIABILITY_ASAN
    reliability::FailNextArrayAllocation(static_cast<std::size_t>(ArrayRowBytes));
#else
    // Room for the stream's copy of the file, not for the click's second one.
    return std::make_shared<AddressSpaceLimit>(ArrayRowBytes * 3 / 2);
#endif
  }
  return nullptr;  // the asan build's LowMemory child has its allocator limited instead
}

Outcome RunPosixRow(const PosixFaultRow& Row) {
  return RunRow(Row.Row, [&] { return MemoryShortage(Row.Run); });
}

// In the Unprivileged child: become a user that file permissions apply to. Returns why not,
// when that cannot be done.
std::string DropRootRights() {
  if (::geteuid() != 0) return "";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return "there is no user nobody to drop root's rights to";
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
      ::setuid(nobody->pw_uid) != 0)
    return "cannot drop root's rights";
  // A change of user makes the process undumpable, and LeakSanitizer must inspect it at exit.
  ::prctl(PR_SET_DUMPABLE, 1);
  return "";
}

// In a child: the row, or the reason it cannot run here, starting with "skip: ".
std::string RunRowInChild(const PosixFaultRow& Row) {
  if (Row.Run == Where::Unprivileged) {
    const std::string problem = DropRootRights();
    if (!problem.empty()) return "skip: " + problem;
    // Some rights (CAP_DAC_OVERRIDE) read any file without being root.
    testsupport::TempDir probe;
    probe.Write("probe", {1});
    std::filesystem::permissions(probe / "probe", std::filesystem::perms::none);
    if (::access((probe / "probe").c_str(), R_OK) == 0)
      return "skip: this process reads files without read permission";
  }
  return RunPosixRow(Row).Text();
}

class PosixFaultMatrix : public ::testing::TestWithParam<PosixFaultRow> {};

TEST_P(PosixFaultMatrix, ShowsTheMessageKeepsThePictureAndRecovers) {
  const PosixFaultRow& row = GetParam();
  const std::string expected = Expected(row.Row).Text();
  if (row.Run == Where::Here) {
    EXPECT_EQ(RunPosixRow(row).Text(), expected);
    return;
  }
  if (reliability::IsChildRun()) {
    reliability::ReportToParent(RunRowInChild(row));
    return;
  }

  // The asan build limits its allocator instead of the address space (see MemoryShortage).
  const std::string asanOptions =
      row.Run == Where::LowMemory ? "allocator_may_return_null=1:max_allocation_size_mb=256" : "";
  const reliability::ChildResult child = reliability::RunCurrentTestInChild(asanOptions);
  if (child.Report.rfind("skip: ", 0) == 0) GTEST_SKIP() << child.Report.substr(6);
  EXPECT_EQ(child.Report, expected);
  EXPECT_EQ(child.ExitStatus, 0) << "the child failed (LeakSanitizer ends with 23)";
}

const char* const CannotOpen = "Cannot open file 1.ima.";

INSTANTIATE_TEST_SUITE_P(
    Rows, PosixFaultMatrix,
    ::testing::Values(
        PosixFaultRow{{"FifoReturnsAtOnce", Fifo, CannotOpen}},
        PosixFaultRow{{"UnixSocket", ListeningSocket, CannotOpen}},
        PosixFaultRow{{"SymlinkToDevZero", [] { return Symlink("/dev/zero"); }, CannotOpen}},
        PosixFaultRow{{"DanglingSymlink", [] { return Symlink("nowhere.ima"); }, CannotOpen}},
        PosixFaultRow{{"SymlinkLoop", [] { return Symlink(image::SampleFileName); }, CannotOpen}},
        PosixFaultRow{{"NoReadPermission", Unreadable, CannotOpen}, Where::Unprivileged},
        PosixFaultRow{{"HeldOpenForWriting", HeldOpenForWriting, CannotOpen}},
        PosixFaultRow{{"SparseLargestSigned32", [] { return Sparse(TwoGiB - 1); },
                       "Out of memory while expanding memory stream."},
                      Where::LowMemory},
        PosixFaultRow{{"ClickBufferAllocationFails", [] { return Sparse(ArrayRowBytes); },
                       "External exception EEFFACE."},
                      Where::NoArrayMemory}),
    [](const ::testing::TestParamInfo<PosixFaultRow>& Info) {
      return std::string(Info.param.Row.Name);
    });

}  // namespace
