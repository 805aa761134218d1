/*
 * Brings up the main window for a test, sends it input and reads back colours from the picture or
 * the screen. The constructor starts the application, creates and shows Form1, attaches the window
 * driver and wraps Button1's handler to count clicks. Waiting goes through PumpUntil, which
 * alternates flushing with short waits until a condition holds. The helpers use the global Form1,
 * so they need a living FormDriver.
 */
#include "FormDriver.h"

#include <chrono>
#include <stdexcept>

#include "framework/TApplication.h"
#include "framework/TBitmap.h"
#include "framework/TForm.h"
#include "framework/TPicture.h"
#include "framework/backend/Backend.h"
#include "image/DecodeGreyImage.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "ui/Unit1.h"

namespace uitest {

namespace {

// Waiting is bounded only so that a broken build fails instead of hanging.
constexpr std::chrono::seconds PumpBound{20};
constexpr std::chrono::milliseconds PumpWait{50};

}  // namespace

std::vector<std::uint8_t> SampleFile(const std::function<std::uint16_t(int X, int Y)>& Sample) {
  return image::EncodeSampleFile(Sample);
}

std::vector<COLORREF> DecodedColours(const std::vector<std::uint8_t>& File) {
  const auto grey = image::DecodeGreyImage(File.data(), static_cast<std::int32_t>(File.size()));
  std::vector<COLORREF> colours;
  for (int y = 0; y < image::ImageSide; ++y) {
    for (int x = 0; x < image::ImageSide; ++x)
      colours.push_back(image::GreyToColour(grey.At(x, y)));
  }
  return colours;
}

std::vector<COLORREF> PictureColours() {
  // Reads the bitmap itself, not the screen, so repainting plays no part in the result.
  vcl::TBitmap* bitmap = ui::Form1->Image1->Picture()->Bitmap();
  std::vector<COLORREF> colours;
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) colours.push_back(bitmap->Pixel(x, y));
  }
  return colours;
}

FormDriver::FormDriver() {
  app_ = std::make_unique<vcl::TApplicationScope>();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(ui::Form1);
  ui::Form1->Show();

  window_.emplace(*ui::Form1);

  // Count finished clicks, failed ones included, so a test knows when one was handled.
  const vcl::TNotifyEvent handler = ui::Form1->Button1->OnClick();
  // The wrapper keeps a copy of the original handler and counts in a destructor, which also runs
  // when the handler throws. It captures this, so it must not be called after the driver is gone.
  ui::Form1->Button1->SetOnClick([this, handler](vcl::TObject* Sender) {
    struct Count {
      int& clicks;
      ~Count() { ++clicks; }
    } count{clicks_};
    handler(Sender);
  });

  if (!PumpUntil([] { return ui::Form1->Button1->Focused(); })) {
    throw std::runtime_error("the form did not come up with the focus on Button1");
  }
}

FormDriver::~FormDriver() {
  // The window driver was built on Form1, so it goes before the application scope.
  window_.reset();
  app_.reset();
  ui::Form1 = nullptr;
  // The windows' ends reach the server now, not at whatever next uses the backend: a window
  // left standing would cover those that programs started later map in the same place.
  vcl::backend::Current().ProcessEvents();
}

void FormDriver::WriteSampleFile(const std::vector<std::uint8_t>& Bytes) const {
  folder_.Write(image::SampleFileName, Bytes);
}

void FormDriver::RemoveSampleFile() const {
  std::filesystem::remove(folder_ / image::SampleFileName);
}

bool FormDriver::PumpUntil(const std::function<bool()>& Done) {
  const auto deadline = std::chrono::steady_clock::now() + PumpBound;
  // Handles pending events before the first check, so a condition they satisfy needs no wait.
  Flush();
  while (!Done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    window_->Wait(PumpWait);
    Flush();
  }
  return true;
}

void FormDriver::Flush() {
  window_->Flush();
}

void FormDriver::PressKey(vcl::TKey Key) {
  SendKey(Key);
  Flush();
}

void FormDriver::SendKey(vcl::TKey Key) {
  window_->SendKey(Key);
}

void FormDriver::ClickButton() {
  const vcl::TButton& button = *ui::Form1->Button1;
  int x = 0;
  int y = 0;
  ClientOrigin(button, x, y);
  // Clicks accumulate over the driver's life, so the wait compares with the count just before this
  // click.
  const int before = clicks_;
  window_->Click(x + button.Width() / 2, y + button.Height() / 2);
  if (!PumpUntil([&] { return clicks_ > before; })) {
    throw std::runtime_error("the click did not reach Button1");
  }
  Flush();
}

int FormDriver::HoldSpace(std::chrono::milliseconds Time) {
  return window_->HoldKey(vcl::TKey::Space, Time);
}

std::vector<COLORREF> FormDriver::Screen(int X, int Y, int W, int H) {
  return window_->Screen(X, Y, W, H);
}

void FormDriver::ClientOrigin(const vcl::TControl& Control, int& X, int& Y) {
  X = 0;
  Y = 0;
  // Adds up offsets through the parents, stopping at the form: a control at (10, 5) in a box at
  // (100, 20) gives (110, 25). The form itself gives (0, 0).
  for (const vcl::TControl* c = &Control; c != nullptr && c != ui::Form1; c = c->Parent()) {
    X += c->Left();
    Y += c->Top();
  }
}

}  // namespace uitest
