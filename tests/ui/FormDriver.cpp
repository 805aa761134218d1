#include "FormDriver.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1

#include <chrono>
#include <stdexcept>
#include <string>

#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "image/DecodeGreyImage.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "ui/Unit1.h"

namespace uitest {

namespace {

// Waiting is bounded only so that a broken build fails instead of hanging.
constexpr std::chrono::seconds PumpBound{20};

// The text FLTK would deliver with a key.
const char* KeyText(int Key) {
  switch (Key) {
    case ' ':
      return " ";
    case FL_Enter:
      return "\r";
    case FL_Tab:
      return "\t";
    default:
      return "";
  }
}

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

FormDriver::FormDriver() {
  app_ = std::make_unique<vcl::TApplicationScope>();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(ui::Form1);
  ui::Form1->Show();

  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    if (w->label() != nullptr && ui::Form1->Caption() == w->label()) window_ = w;
  }
  if (window_ == nullptr) throw std::runtime_error("the form has no window");

  // Count finished clicks, failed ones included, so a test knows when one was handled.
  const vcl::TNotifyEvent handler = ui::Form1->Button1->OnClick();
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
  app_.reset();
  ui::Form1 = nullptr;
}

void FormDriver::WriteSampleFile(const std::vector<std::uint8_t>& Bytes) const {
  folder_.Write(image::SampleFileName, Bytes);
}

void FormDriver::RemoveSampleFile() const {
  std::filesystem::remove(folder_ / image::SampleFileName);
}

bool FormDriver::PumpUntil(const std::function<bool()>& Done) {
  const auto deadline = std::chrono::steady_clock::now() + PumpBound;
  Flush();
  while (!Done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Fl::wait(0.05);
    Flush();
  }
  return true;
}

void FormDriver::Flush() {
  Fl::check();
  Fl::flush();
  XSync(fl_display, False);
  Fl::check();
}

void FormDriver::PressKey(int Key) {
  SendKey(Key);
  Flush();
}

void FormDriver::SendKey(int Key) {
  const char* text = KeyText(Key);
  Fl::e_keysym = Key;
  Fl::e_state = 0;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::string(text).size());
  Fl::handle(FL_KEYDOWN, window_);
  Fl::handle(FL_KEYUP, window_);
}

void FormDriver::ClickButton() {
  const vcl::TButton& button = *ui::Form1->Button1;
  int x = 0;
  int y = 0;
  ClientOrigin(button, x, y);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(fl_display, fl_xid(window_), RootWindow(fl_display, fl_screen),
                        x + button.Width() / 2, y + button.Height() / 2, &rootX, &rootY, &child);
  const int before = clicks_;
  XTestFakeMotionEvent(fl_display, fl_screen, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
  XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
  XFlush(fl_display);
  if (!PumpUntil([&] { return clicks_ > before; })) {
    throw std::runtime_error("the click did not reach Button1");
  }
  Flush();
}

int FormDriver::HoldSpace(std::chrono::milliseconds Time) {
  // A short delay and a fast rate, so that the hold spans many repeats.
  constexpr unsigned RepeatDelayMs = 100;
  constexpr unsigned RepeatIntervalMs = 20;
  struct Presses {
    KeyCode key;
    int count = 0;
    static int Count(void* Event, void* Data) {
      auto* self = static_cast<Presses*>(Data);
      const auto* event = static_cast<const XEvent*>(Event);
      if (event->type == KeyPress && event->xkey.keycode == self->key) ++self->count;
      return 0;  // FLTK handles it as usual
    }
  } presses{XKeysymToKeycode(fl_display, XK_space)};
  XAutoRepeatOn(fl_display);
  XkbSetAutoRepeatRate(fl_display, XkbUseCoreKbd, RepeatDelayMs, RepeatIntervalMs);
  XSetInputFocus(fl_display, fl_xid(window_), RevertToParent, CurrentTime);
  Fl::add_system_handler(&Presses::Count, &presses);
  XTestFakeKeyEvent(fl_display, presses.key, True, CurrentTime);
  XFlush(fl_display);
  const auto release = std::chrono::steady_clock::now() + Time;
  while (std::chrono::steady_clock::now() < release) Fl::wait(0.01);
  XTestFakeKeyEvent(fl_display, presses.key, False, CurrentTime);
  XSync(fl_display, False);
  Flush();
  Fl::remove_system_handler(&Presses::Count);
  return presses.count;
}

std::vector<COLORREF> FormDriver::Screen(int X, int Y, int W, int H) {
  Flush();
  XImage* shot = XGetImage(fl_display, fl_xid(window_), X, Y, static_cast<unsigned>(W),
                           static_cast<unsigned>(H), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("cannot read the window's pixels");
  std::vector<COLORREF> colours;
  colours.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const unsigned long rgb = XGetPixel(shot, x, y);  // 0xRRGGBB on a 24-bit TrueColor screen
      colours.push_back(
          static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    }
  }
  XDestroyImage(shot);
  return colours;
}

void FormDriver::ClientOrigin(const vcl::TControl& Control, int& X, int& Y) {
  X = 0;
  Y = 0;
  for (const vcl::TControl* c = &Control; c != nullptr && c != ui::Form1; c = c->Parent()) {
    X += c->Left();
    Y += c->Top();
  }
}

}  // namespace uitest
