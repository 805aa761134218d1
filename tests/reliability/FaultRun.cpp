/*
 * Runs one fault row through a real form and reduces what happened to an Outcome, whose text a
 * test compares with that of the expected one. RunRow clicks three times: on a good file, on the
 * fault, and on a second good file. The two good pictures differ, so a last click that changed
 * nothing is told from one that worked.
 */
#include "FaultRun.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "BoxRecorder.h"
#include "ClickWatchdog.h"
#include "FormDriver.h"
#include "ProcessFigures.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace reliability {

namespace {

using uitest::DecodedColours;
using uitest::FormDriver;
using uitest::PictureColours;
using uitest::SampleFile;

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

std::string Describe(const std::vector<COLORREF>& Picture) {
  if (Picture.empty()) return "no picture";
  if (Picture == DecodedColours(FirstPicture())) return "the old picture";
  if (Picture == DecodedColours(FaultFile(image::SampleBytes))) return "the file's picture";
  return "another picture";
}

}  // namespace

void PrintTo(const FaultRow& Row, std::ostream* Out) {
  *Out << Row.Name;
}

std::string Outcome::Text() const {
  std::string text = "boxes [";
  // Two boxes a and b give "boxes [a] [b]"; none gives "boxes []".
  for (std::size_t i = 0; i < Boxes.size(); ++i) text += (i ? "] [" : "") + Boxes[i];
  text += "]; shows " + Picture + "; descriptors " + std::to_string(DescriptorChange) +
          "; next click " + (NextClickShowsIt ? "shows the good file" : "FAILS") +
          (Leaked ? "; LEAKS" : "; no leak");
  return text;
}

Outcome Expected(const FaultRow& Row) {
  Outcome outcome;
  if (Row.Message != nullptr) outcome.Boxes.emplace_back(Row.Message);
  outcome.Picture = Row.Message != nullptr ? "the old picture" : "the file's picture";
  return outcome;
}

Outcome RunRow(const FaultRow& Row, const Shortage& During) {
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
    // Counted once the fault is in place and again before it is released, so descriptors the fault
    // itself holds cancel out.
    const int descriptors = OpenFileDescriptors();
    {
      // Declared before the shortage so that its thread starts before memory runs short;
      // destruction in reverse order lifts the shortage before the watchdog is joined.
      const ClickWatchdog watchdog;
      const std::shared_ptr<void> shortage = During ? During() : nullptr;
      form.ClickButton();
    }
    outcome.Boxes = boxes.Texts();
    outcome.Picture = Describe(PictureColours());
    outcome.DescriptorChange = OpenFileDescriptors() - descriptors;
  }

  // The name may be that of a directory, which remove_all clears too; a missing name is no error.
  std::filesystem::remove_all(image::SampleFileName);
  boxes.Clear();
  form.WriteSampleFile(NextPicture());
  form.ClickButton();
  outcome.NextClickShowsIt =
      PictureColours() == DecodedColours(NextPicture()) && boxes.Texts().empty();
  outcome.Leaked = LeaksFound();
  return outcome;
}

}  // namespace reliability
