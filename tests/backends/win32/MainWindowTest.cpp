// What only the Win32 backend has of the viewer's main window: native windows, the application
// window that owns the form, the system's box over it and the focus handed back after it, the
// native bars, a new resolution coming as WM_DPICHANGED, and the colours GDI erases in. The
// behaviour both backends share is the main window's suite's (tests/ui).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CurrentDirectory.h"
#include "ErrorBoxWatch.h"
#include "TempDir.h"
#include "WindowDriver.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "framework/backend/Backend.h"
#include "image/EncodeSampleFile.h"
#include "image/SampleMapping.h"
#include "ui/Unit1.h"

namespace {

// Any full picture: what it shows is the main window's suite's.
std::vector<std::uint8_t> Fixture() {
  return image::EncodeSampleFile([](int X, int Y) { return static_cast<std::uint16_t>(X ^ Y); });
}

// A picture whose every pixel tells where it is from (within 256 x 256), and its colours.
int Grey(int X, int Y) {
  return (3 * X + 5 * Y) % 256;
}
std::vector<std::uint8_t> Gradient() {
  return image::EncodeSampleFile(
      [](int X, int Y) { return static_cast<std::uint16_t>(Grey(X, Y) << 4); });
}
COLORREF GradientColour(int X, int Y) {
  return image::GreyToColour(static_cast<std::uint8_t>(Grey(X, Y)));
}

// The framework's rounding when it scales: half away from zero.
int Scaled(int Value, int M, int D) {
  return static_cast<int>((static_cast<long long>(Value) * M + D / 2) / D);
}

// The height of the form's font (MS Sans Serif) at a character height of Pixels, as GDI has it.
int TextHeightAt(int Pixels) {
  LOGFONTW description{};
  description.lfHeight = -Pixels;
  description.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(description.lfFaceName, L"MS Sans Serif");
  const HFONT font = CreateFontIndirectW(&description);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return metrics.tmHeight;
}

RECT RectInParent(HWND Window) {
  RECT rect{};
  GetWindowRect(Window, &rect);
  MapWindowPoints(nullptr, GetParent(Window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LONG FontHeightOf(HWND Window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

void Pump(DWORD Milliseconds = 100) {
  const DWORD end = GetTickCount() + Milliseconds;
  do {
    vcl::Application->ProcessMessages();
    Sleep(5);
  } while (GetTickCount() < end);
}

void Key(WORD VirtualKey, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VirtualKey;
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
  Pump(50);
}

SCROLLINFO ScrollInfo(HWND Window, int Bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Window, Bar, &info);
  return info;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope_.emplace();
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    ui::Form1->ShowWithState(vcl::ShowState::Normal);
    Pump(300);
    form_ = GetActiveWindow();
    button_ = GetFocus();
    box_ = GetWindow(button_, GW_HWNDFIRST);
    if (box_ == button_) box_ = GetWindow(button_, GW_HWNDNEXT);
  }
  void TearDown() override {
    fwtest::SetErrorBoxWatcher(nullptr);
    scope_.reset();
  }

  // Presses Button1 with Space and waits for the picture.
  void PressSpace() {
    Key(VK_SPACE, false);
    Key(VK_SPACE, true);
    Pump(200);
  }

  // Where Window's client area starts in the form's client area.
  POINT InForm(HWND Window) const {
    POINT origin{};
    ClientToScreen(Window, &origin);
    ScreenToClient(form_, &origin);
    return origin;
  }

  testsupport::TempDir dir_;
  testsupport::CurrentDirectory current_{dir_.Path()};
  std::optional<vcl::TApplicationScope> scope_;
  HWND form_ = nullptr;
  HWND button_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(MainWindowTest, TheControlsAreNativeWindowsAndTheFormIsOwnedByTheApplicationWindow) {
  RECT outer{};
  GetWindowRect(form_, &outer);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 114);
  EXPECT_EQ(outer.right - outer.left, 347);
  EXPECT_EQ(outer.bottom - outer.top, 256);
  EXPECT_EQ(GetWindowLongPtrW(form_, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  const LONG_PTR style = GetWindowLongPtrW(form_, GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);

  // The focus is on the button: a real BUTTON, a tab stop, not the default.
  wchar_t className[32] = {};
  GetClassNameW(button_, className, 32);
  EXPECT_STREQ(className, L"Button");
  EXPECT_EQ(GetWindowLongPtrW(button_, GWL_STYLE) & (WS_TABSTOP | 0xF), WS_TABSTOP | BS_PUSHBUTTON);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button_, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
  EXPECT_EQ(font.lfHeight, -11);

  // The scroll box: client edge, no bars, not a tab stop.
  EXPECT_NE(GetWindowLongPtrW(box_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(GetWindowLongPtrW(box_, GWL_STYLE) & (WS_TABSTOP | WS_HSCROLL | WS_VSCROLL), 0);

  // The owner is the application window: titled with the application's title, zero-size,
  // visible.
  const HWND owner = GetWindow(form_, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(owner, title, 64);
  EXPECT_STREQ(title, L"imaview");
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  EXPECT_TRUE(IsRectEmpty(&ownerRect));
  EXPECT_TRUE(IsWindowVisible(owner));
}

// The native bars carry the model, and their own messages move it: what the user's clicks on a
// bar send. What the picture shows at each position is the main window's suite's (tests/ui).
TEST_F(MainWindowTest, TheNativeBarsFollowTheModelAndTheirMessagesScroll) {
  dir_.Write("1.ima", Fixture());
  PressSpace();
  ASSERT_EQ(GetWindowLongPtrW(box_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL),
            WS_HSCROLL | WS_VSCROLL);
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  const SCROLLINFO vert = ScrollInfo(box_, SB_VERT);
  EXPECT_EQ(vert.nMin, 0);
  EXPECT_EQ(vert.nMax, 255);
  EXPECT_EQ(static_cast<int>(vert.nPage), 141 - s);
  EXPECT_EQ(vert.nPos, 0);
  EXPECT_EQ(static_cast<int>(ScrollInfo(box_, SB_HORZ).nPage), 181 - s);

  const struct {
    WPARAM command;
    int position;
  } steps[] = {
      {SB_LINEDOWN, 8},
      {MAKEWPARAM(SB_THUMBTRACK, 50), 8},  // the drag itself moves nothing
      {MAKEWPARAM(SB_THUMBPOSITION, 50), 50},
      {SB_PAGEUP, 0},
      {SB_PAGEDOWN, 141 - s},
      {SB_BOTTOM, 256 - (141 - s)},
      {SB_LINEDOWN, 256 - (141 - s)},
  };
  for (const auto& step : steps) {
    SendMessageW(box_, WM_VSCROLL, step.command, 0);
    EXPECT_EQ(ScrollInfo(box_, SB_VERT).nPos, step.position) << step.command;
  }
  // The wheel scrolls nothing, over the box or the form.
  SendMessageW(box_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  SendMessageW(form_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(ScrollInfo(box_, SB_VERT).nPos, 256 - (141 - s));
}

TEST_F(MainWindowTest, ErrorsShowTheStopBoxOverTheFormAndGiveTheFocusBack) {
  const HWND application = GetWindow(form_, GW_OWNER);
  std::vector<fwtest::TShownErrorBox> boxes;
  HWND boxOwner = nullptr;
  bool formDisabled = false;
  bool applicationDisabled = false;
  fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox& Box) {
    boxes.push_back(Box);
    boxOwner = GetWindow(FindWindowW(L"#32770", L"imaview"), GW_OWNER);
    formDisabled = !IsWindowEnabled(form_);
    // Its task bar button must not close or minimise the program under the box.
    applicationDisabled = !IsWindowEnabled(application);
    fwtest::CloseShownErrorBox();
  });
  PressSpace();  // no 1.ima
  // An error from outside the exception family, while a window holds the mouse.
  ui::Form1->Button1->SetOnClick([&](vcl::TObject*) {
    SetCapture(button_);
    throw 42;
  });
  PressSpace();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Caption, "imaview");
  EXPECT_EQ(boxes[0].Text, "Cannot open file 1.ima.");
  EXPECT_TRUE(boxes[0].StopIcon);
  EXPECT_EQ(boxes[0].Buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(boxes[0].Modal);
  EXPECT_EQ(boxOwner, form_);
  EXPECT_TRUE(formDisabled);
  EXPECT_TRUE(applicationDisabled);
  EXPECT_EQ(boxes[1].Text, "External exception EEFFACE.");
  EXPECT_EQ(GetCapture(), nullptr);
  // Afterwards the windows take input again, the form active, with the focus where it was.
  EXPECT_TRUE(IsWindowEnabled(form_));
  EXPECT_TRUE(IsWindowEnabled(application));
  EXPECT_EQ(GetActiveWindow(), form_);
  EXPECT_EQ(GetFocus(), button_);
}

TEST_F(MainWindowTest, MinimiseGoesThroughTheApplicationWindowAndClosingEndsTheLoop) {
  const HWND owner = GetWindow(form_, GW_OWNER);
  SendMessageW(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsIconic(owner));
  EXPECT_FALSE(IsWindowVisible(form_));
  SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(IsIconic(owner));
  EXPECT_TRUE(IsWindowVisible(form_));
  EXPECT_EQ(GetActiveWindow(), form_);
  // Closing from the task bar button's menu closes the form, which ends the loop.
  SendMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_TRUE(vcl::Application->Terminated());
  EXPECT_FALSE(IsWindowVisible(form_));
}

// The system sends WM_DPICHANGED when the window reaches a screen of another resolution (Wine
// never does: the test sends it). The form is laid out again by its new text height, its font
// follows, its frame goes where the system suggests, and the picture stays 1:1: its 256 x 256
// pixels, no more, whichever part of it the box shows. Back at 96 dpi the design returns.
TEST_F(MainWindowTest, ANewResolutionLaysTheFormOutAgainAndThePictureStaysOneToOne) {
  dir_.Write("1.ima", Gradient());
  PressSpace();
  fwtest::WindowDriver window(*ui::Form1);
  const auto expectLayout = [&](int TextHeight) {
    const auto expect = [&](const RECT& Rect, int L, int T, int W, int H) {
      EXPECT_EQ(Rect.left, Scaled(L, TextHeight, 13));
      EXPECT_EQ(Rect.top, Scaled(T, TextHeight, 13));
      EXPECT_EQ(Rect.right - Rect.left, Scaled(W, TextHeight, 13));
      EXPECT_EQ(Rect.bottom - Rect.top, Scaled(H, TextHeight, 13));
    };
    expect(RectInParent(button_), 216, 24, 75, 25);
    expect(RectInParent(box_), 24, 16, 185, 145);
  };
  // The box's client area against the picture scrolled by (Dx, Dy).
  const auto expectPicture = [&](int Dx, int Dy) {
    RECT client{};
    GetClientRect(box_, &client);
    const POINT at = InForm(box_);
    const std::vector<COLORREF> shown = window.Screen(at.x, at.y, client.right, client.bottom);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    int wrong = 0;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        const int px = x + Dx;
        const int py = y + Dy;
        const COLORREF expected = px < 256 && py < 256 ? GradientColour(px, py) : background;
        if (shown[static_cast<std::size_t>(y * client.right + x)] != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "scrolled by " << Dx << ", " << Dy;
  };

  RECT outer{};
  GetWindowRect(form_, &outer);
  const RECT suggested{outer.left + 10, outer.top + 20, outer.left + 530, outer.top + 404};
  SendMessageW(form_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  GetWindowRect(form_, &outer);
  EXPECT_TRUE(EqualRect(&outer, &suggested));
  EXPECT_EQ(FontHeightOf(button_), -17);
  const int textHeight = Scaled(13, TextHeightAt(17), TextHeightAt(11));
  ASSERT_GT(textHeight, 13);
  expectLayout(textHeight);
  // The picture keeps its size: the bars' range is its 256 pixels.
  EXPECT_EQ(ScrollInfo(box_, SB_VERT).nMax, 255);
  EXPECT_EQ(ScrollInfo(box_, SB_HORZ).nMax, 255);
  expectPicture(0, 0);
  SendMessageW(box_, WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageW(box_, WM_HSCROLL, SB_BOTTOM, 0);
  expectPicture(ScrollInfo(box_, SB_HORZ).nPos, ScrollInfo(box_, SB_VERT).nPos);

  GetWindowRect(form_, &outer);
  SendMessageW(form_, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&outer));
  Pump();
  EXPECT_EQ(FontHeightOf(button_), -11);
  expectLayout(13);
}

// The form, a scroll box in it, which takes its parent's colour, and the part of the box an
// empty image control covers, all erase in the form's colour: system colours through the
// system's palette, plain ones as they are. Changing it repaints them.
TEST_F(MainWindowTest, TheFormAndWhatInheritsItsColourEraseInIt) {
  fwtest::WindowDriver window(*ui::Form1);
  const POINT box = InForm(box_);
  const struct {
    vcl::TColor colour;
    COLORREF shown;
  } cases[] = {
      {0x0000FF, RGB(255, 0, 0)},
      {0x336699, RGB(0x99, 0x66, 0x33)},
      {vcl::clBtnFace, GetSysColor(COLOR_BTNFACE)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    ui::Form1->SetColor(c.colour);
    EXPECT_EQ(window.Screen(4, 4, 1, 1)[0], c.shown);                      // the form
    EXPECT_EQ(window.Screen(box.x + 150, box.y + 120, 1, 1)[0], c.shown);  // the box
    EXPECT_EQ(window.Screen(box.x + 50, box.y + 50, 1, 1)[0], c.shown);    // the empty image
  }
}

// The loop's one-shot timers: each runs once, when due; a stopped one never does, and a
// callback may start the next.
TEST_F(MainWindowTest, TimersRunOnceUnlessStopped) {
  vcl::backend::Backend& platform = vcl::backend::Current();
  int first = 0;
  int stopped = 0;
  int chained = 0;
  platform.StartTimer(std::chrono::milliseconds(10), [&] {
    ++first;
    platform.StartTimer(std::chrono::milliseconds(10), [&] { ++chained; });
  });
  platform.StopTimer(platform.StartTimer(std::chrono::milliseconds(10), [&] { ++stopped; }));
  Pump(300);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(stopped, 0);
}

}  // namespace
