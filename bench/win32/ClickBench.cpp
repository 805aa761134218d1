// The click under Wine: Space on the real form's Button1 (real input through SendInput) until
// the new picture is painted and the window's surface handed to the X server, against the
// same key on ClickFloor's bare window doing the least work for it. Presses alternate between
// the two, all in this one process and wineserver.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "ClickFloor.h"
#include "CurrentDirectory.h"
#include "ErrorBoxWatch.h"
#include "TempDir.h"
#include "Timings.h"
#include "backends/PickBackend.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "framework/TPicture.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "ui/Unit1.h"

namespace {

constexpr int DefaultRuns = 61;
constexpr int WarmUpPresses = 3;
constexpr DWORD SettleMs = 40;  // for the focus to move and what follows it to be handled
constexpr DWORD PressTimeoutMs = 10000;
// The fixture: every sample 0x0800, a uniform mid-grey.
constexpr std::uint16_t FixtureSample = 0x0800;
constexpr COLORREF FixtureColour = image::GreyToColour(FixtureSample >> 4);
// The floor's window, clear of the form's (Unit1.dfm: 347 x 256 at (192, 114)).
constexpr int FloorX = 640;
constexpr int FloorY = 140;

// Handles whatever arrives for Time.
void Settle(DWORD Time) {
  const DWORD end = GetTickCount() + Time;
  do {
    vcl::Application->ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() < end);
}

// Makes Window the active one with the keyboard focus on Focus.
void Focus(HWND Window, HWND Focus) {
  SetForegroundWindow(Window);
  SetFocus(Focus);
  Settle(SettleMs);
  if (GetFocus() != Focus) throw std::runtime_error("cannot move the keyboard focus");
}

// Presses and releases Space through the system's input, handles what follows (the click, then
// the repaint) until the queue is empty, and returns the milliseconds it took. An empty queue
// is where Wine hands the windows' painted surfaces to the X server. Presses counts the
// presses handled.
template <typename Counter>
double TimedPress(Counter Presses) {
  const int before = Presses();
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_SPACE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  const double start = winbench::NowMilliseconds();
  SendInput(2, keys, sizeof keys[0]);
  const DWORD deadline = GetTickCount() + PressTimeoutMs;
  for (;;) {
    vcl::Application->ProcessMessages();
    if (Presses() != before) break;
    if (GetTickCount() > deadline) throw std::runtime_error("a press was not handled");
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return winbench::NowMilliseconds() - start;
}

COLORREF PixelAt(HWND Window, int X, int Y) {
  const HDC dc = GetDC(Window);
  const COLORREF colour = GetPixel(dc, X, Y);
  ReleaseDC(Window, dc);
  return colour;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : DefaultRuns;
  try {
    const testsupport::TempDir folder;
    folder.Write(image::SampleFileName,
                 image::EncodeSampleFile([](int, int) { return FixtureSample; }));
    const testsupport::CurrentDirectory current(folder.Path());

    const vcl::backend::BackendScope platform(vcl::backend::PickBackend());
    const vcl::TApplicationScope scope;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    ui::Form1->ShowWithState(vcl::ShowState::Normal);
    Settle(300);
    const HWND form = GetActiveWindow();
    const HWND button = GetFocus();
    const HWND box = FindWindowExW(form, nullptr, L"imaview.ScrollBox", nullptr);
    if (form == nullptr || button == nullptr || box == nullptr) {
      throw std::runtime_error("the form is not shown with the focus on Button1");
    }
    // An error box would wait for a user: note it and close it.
    bool failed = false;
    fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox&) {
      failed = true;
      fwtest::CloseShownErrorBox();
    });
    int clicks = 0;
    ui::Form1->Button1->SetOnClick([&](vcl::TObject* Sender) {
      ui::Form1->Button1Click(Sender);
      ++clicks;
    });

    winbench::ClickFloor floor(FloorX, FloorY);
    const auto pressForm = [&] {
      Focus(form, button);
      return TimedPress([&] { return clicks; });
    };
    const auto pressFloor = [&] {
      Focus(floor.Handle(), floor.Handle());
      return TimedPress([&] { return floor.Presses(); });
    };
    for (int i = 0; i < WarmUpPresses; ++i) {
      pressForm();
      pressFloor();
    }
    winbench::Timings formTimes;
    winbench::Timings floorTimes;
    winbench::Timings ratios;
    for (int i = 0; i < runs; ++i) {
      const double program = pressForm();
      const double bare = pressFloor();
      formTimes.Add(program);
      floorTimes.Add(bare);
      ratios.Add(program / bare);
    }
    if (failed || floor.Failed()) throw std::runtime_error("a press showed an error");
    if (PixelAt(box, 0, 0) != FixtureColour || PixelAt(floor.Handle(), 0, 0) != FixtureColour) {
      throw std::runtime_error("a window does not show the picture");
    }
    winbench::Report("the click: Space -> picture repainted", "imaview's form (Button1Click)",
                     formTimes, "bare GDI: 65,536 SetPixel, 1 BitBlt", floorTimes, ratios);
    fwtest::SetErrorBoxWatcher(nullptr);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "click bench: %s\n", E.what());
    return 1;
  }
  return 0;
}
