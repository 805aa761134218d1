// Every fault a click can meet, through the real window and the central error handling: each
// shows its exact message, keeps the old picture, leaks nothing, and the next click with a good
// file shows that file.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AddressSpaceLimit.h"
#include "ArrayAllocationSeam.h"
#include "BoxRecorder.h"
#include "ChildRun.h"
#include "ClickWatchdog.h"
#include "FormDriver.h"
#include "ProcessFigures.h"
#include "SampleFileFaults.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace {

using namespace reliability;  // its fault makers read as the table's rows
using uitest::DecodedColours;
using uitest::FormDriver;
using uitest::SampleFile;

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

struct FaultRow {
  const char* Name;
  std::function<Held()> Make;  // creates whatever is named 1.ima
  const char* Message;         // the box's text; null when the file is a picture
  Where Run = Where::Here;
};

void PrintTo(const FaultRow& Row, std::ostream* Out) {
  *Out << Row.Name;
}

const std::vector<std::uint8_t>& FirstPicture() {
  static const auto file =
      SampleFile([](int X, int Y) { return static_cast<std::uint16_t>((X * 16 + Y * 4) & 0xFFF); });
  return file;
}

const std::vector<std::uint8_t>& NextPicture() {
  static const auto file =
      SampleFile([](int X, int Y) { return static_cast<std::uint16_t>(((X ^ Y) * 16) | 0x3000); });
  return file;
}

std::vector<COLORREF> PictureColours() {
  vcl::TBitmap* bitmap = ui::Form1->Image1->Picture()->Bitmap();
  std::vector<COLORREF> colours;
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) colours.push_back(bitmap->Pixel(x, y));
  }
  return colours;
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

// What one row did, in words, so that a child can hand it back and a failure reads plainly.
struct Outcome {
  std::vector<std::string> Boxes;
  std::string Picture;
  int DescriptorChange = 0;
  bool NextClickShowsIt = true;
  bool Leaked = false;

  std::string Text() const {
    std::string text = "boxes [";
    for (std::size_t i = 0; i < Boxes.size(); ++i) text += (i ? "] [" : "") + Boxes[i];
    text += "]; shows " + Picture + "; descriptors " + std::to_string(DescriptorChange) +
            "; next click " + (NextClickShowsIt ? "shows the good file" : "FAILS") +
            (Leaked ? "; LEAKS" : "; no leak");
    return text;
  }
};

Outcome Expected(const FaultRow& Row) {
  Outcome outcome;
  if (Row.Message != nullptr) outcome.Boxes.emplace_back(Row.Message);
  outcome.Picture = Row.Message != nullptr ? "the old picture" : "the file's picture";
  return outcome;
}

std::string Describe(const std::vector<COLORREF>& Picture) {
  if (Picture.empty()) return "no picture";
  if (Picture == DecodedColours(FirstPicture())) return "the old picture";
  if (Picture == DecodedColours(FaultFile(image::SampleBytes))) return "the file's picture";
  return "another picture";
}

// One row through the window: a good click, the faulty one, then a good one again.
Outcome RunRow(const FaultRow& Row) {
  FormDriver form;
  BoxRecorder boxes;
  form.WriteSampleFile(FirstPicture());
  form.ClickButton();
  if (PictureColours() != DecodedColours(FirstPicture()) || !boxes.Texts().empty())
    throw std::runtime_error("the first click did not show the first picture");
  form.RemoveSampleFile();

  Outcome outcome;
  {
    const Held held = Row.Make();
    const int descriptors = reliability::OpenFileDescriptors();
    {
      const ClickWatchdog watchdog;
      const std::shared_ptr<void> shortage = MemoryShortage(Row.Run);
      form.ClickButton();
    }
    outcome.Boxes = boxes.Texts();
    outcome.Picture = Describe(PictureColours());
    outcome.DescriptorChange = reliability::OpenFileDescriptors() - descriptors;
  }

  std::filesystem::remove_all(image::SampleFileName);
  boxes.Clear();
  form.WriteSampleFile(NextPicture());
  form.ClickButton();
  outcome.NextClickShowsIt =
      PictureColours() == DecodedColours(NextPicture()) && boxes.Texts().empty();
  outcome.Leaked = reliability::LeaksFound();
  return outcome;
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
std::string RunRowInChild(const FaultRow& Row) {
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
  return RunRow(Row).Text();
}

class FaultMatrix : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultMatrix, ShowsTheMessageKeepsThePictureAndRecovers) {
  const FaultRow& row = GetParam();
  const std::string expected = Expected(row).Text();
  if (row.Run == Where::Here) {
    EXPECT_EQ(RunRow(row).Text(), expected);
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
    Rows, FaultMatrix,
    ::testing::Values(
        FaultRow{"MissingFile", Nothing, CannotOpen}, FaultRow{"Directory", Directory, CannotOpen},
        FaultRow{"FifoReturnsAtOnce", Fifo, CannotOpen},
        FaultRow{"UnixSocket", ListeningSocket, CannotOpen},
        FaultRow{"SymlinkToDevZero", [] { return Symlink("/dev/zero"); }, CannotOpen},
        FaultRow{"DanglingSymlink", [] { return Symlink("nowhere.ima"); }, CannotOpen},
        FaultRow{"SymlinkLoop", [] { return Symlink(image::SampleFileName); }, CannotOpen},
        FaultRow{"NoReadPermission", Unreadable, CannotOpen, Where::Unprivileged},
        FaultRow{"EmptyFile", [] { return Bytes(0); },
                 "1.ima holds 0 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"OneByte", [] { return Bytes(1); },
                 "1.ima holds 1 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"OneByteShort", [] { return Bytes(131071); },
                 "1.ima holds 131071 bytes; a 256 x 256 picture needs 131072."},
        FaultRow{"ExactlyOnePicture", [] { return Bytes(131072); }, nullptr},
        FaultRow{"OneByteOver", [] { return Bytes(131073); }, nullptr},
        FaultRow{"HeldOpenForWriting", HeldOpenForWriting, CannotOpen},
        FaultRow{"SparseLargestSigned32", [] { return Sparse(TwoGiB - 1); },
                 "Out of memory while expanding memory stream.", Where::LowMemory},
        FaultRow{"Sparse2GiB", [] { return Sparse(TwoGiB); }, "Range check error."},
        FaultRow{"ReadComesUpShort", ShortRead, "Stream read error."},
        FaultRow{"ClickBufferAllocationFails", [] { return Sparse(ArrayRowBytes); },
                 "External exception EEFFACE.", Where::NoArrayMemory}),
    [](const ::testing::TestParamInfo<FaultRow>& Info) { return std::string(Info.param.Name); });

}  // namespace
