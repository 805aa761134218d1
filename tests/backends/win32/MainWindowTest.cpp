// What only the Win32 backend has of the viewer's main window: native windows, the application
// window that owns the form, the system's box over it and the focus handed back after it, and
// the native bars. The behaviour both backends share is the main window's suite's (tests/ui).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CurrentDirectory.h"
#include "ErrorBoxWatch.h"
#include "TempDir.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "image/EncodeSampleFile.h"
#include "ui/Unit1.h"

namespace {

// Any full picture: what it shows is the main window's suite's.
std::vector<std::uint8_t> Fixture() {
  return image::EncodeSampleFile([](int X, int Y) { return static_cast<std::uint16_t>(X ^ Y); });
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

}  // namespace
