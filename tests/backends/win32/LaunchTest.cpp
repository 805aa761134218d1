// imaview.exe itself, started as a shell would start it: the launch show state, the exit code,
// and one run at 144 dots per inch.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProgramPath.h"
#include "TempDir.h"
#include "image/EncodeSampleFile.h"
#include "image/SampleMapping.h"

namespace {

constexpr DWORD StartTimeout = 30000;  // ms; a Wine process start can take seconds

// imaview.exe, from its path relative to this test's folder.
std::wstring ImaviewPath() {
  return testsupport::WideProgramBeside(IMAVIEW_EXE);
}

int Grey(int X, int Y) {
  return (3 * X + 5 * Y) % 256;
}

// One run of imaview.exe in Folder with the given show state (none: no STARTF_USESHOWWINDOW).
class ImaviewRun {
 public:
  ImaviewRun(std::optional<WORD> Show, const std::filesystem::path& Folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (Show) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = *Show;
    }
    std::wstring commandLine = L"\"" + ImaviewPath() + L"\"";
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              Folder.wstring().c_str(), &startup, &process_) != FALSE;
    if (!started_) return;
    WaitForInputIdle(process_.hProcess, StartTimeout);
    const DWORD end = GetTickCount() + StartTimeout;
    while (form_ == nullptr && GetTickCount() < end) {
      EnumWindows(&FindForm, reinterpret_cast<LPARAM>(this));
      Sleep(50);
    }
    // The window exists before it is shown; on a loaded machine showing can take a while.
    while (form_ != nullptr && !IsWindowVisible(form_) && !IsIconic(Owner()) &&
           GetTickCount() < end) {
      Sleep(50);
    }
    Sleep(300);  // the show state settles
  }
  ~ImaviewRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND Form() const { return form_; }
  HWND Owner() const { return GetWindow(form_, GW_OWNER); }

  // Closes the form as its frame's close button does; the process's exit code, or -1.
  long Close() {
    PostMessageW(form_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, StartTimeout) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  static BOOL CALLBACK FindForm(HWND Window, LPARAM Data) {
    auto* self = reinterpret_cast<ImaviewRun*>(Data);
    DWORD process = 0;
    GetWindowThreadProcessId(Window, &process);
    wchar_t title[16] = {};
    GetWindowTextW(Window, title, 16);
    if (process != self->process_.dwProcessId || std::wstring(title) != L"Form1") return TRUE;
    self->form_ = Window;
    return FALSE;
  }

  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND form_ = nullptr;
};

HWND ChildOfClass(HWND Parent, const wchar_t* ClassName) {
  return FindWindowExW(Parent, nullptr, ClassName, nullptr);
}

RECT RectInParent(HWND Window) {
  RECT rect{};
  GetWindowRect(Window, &rect);
  MapWindowPoints(nullptr, GetParent(Window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(LaunchTest, ShowStateDecidesHowTheWindowStartsAndClosingEndsWithZero) {
  const testsupport::TempDir dir;
  const std::optional<WORD> states[] = {std::nullopt, 0, 1, 2, 3, 6, 7};
  for (const auto& state : states) {
    SCOPED_TRACE(state ? std::to_string(*state) : std::string("none"));
    ImaviewRun run(state, dir.Path());
    ASSERT_NE(run.Form(), nullptr);
    wchar_t title[32] = {};
    GetWindowTextW(run.Owner(), title, 32);
    EXPECT_STREQ(title, L"imaview");
    if (state == SW_SHOWMAXIMIZED) {
      EXPECT_TRUE(IsZoomed(run.Form()));
      EXPECT_TRUE(IsWindowVisible(run.Form()));
    } else if (state == SW_SHOWMINNOACTIVE) {
      EXPECT_TRUE(IsIconic(run.Owner()));
      EXPECT_FALSE(IsWindowVisible(run.Form()));
      EXPECT_NE(GetForegroundWindow(), run.Form());
    } else {
      EXPECT_TRUE(IsWindowVisible(run.Form()));
      EXPECT_FALSE(IsZoomed(run.Form()));
      EXPECT_FALSE(IsIconic(run.Owner()));
      RECT outer{};
      GetWindowRect(run.Form(), &outer);
      EXPECT_EQ(outer.left, 192);
      EXPECT_EQ(outer.top, 114);
    }
    EXPECT_EQ(run.Close(), 0);
  }
}

// Sets the prefix's resolution for the programs started while it lives.
class LogPixels {
 public:
  explicit LogPixels(DWORD Dpi) {
    DWORD size = sizeof previous_;
    had_ = RegGetValueW(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_DWORD, nullptr, &previous_,
                        &size) == ERROR_SUCCESS;
    RegSetKeyValueW(HKEY_CURRENT_USER, Key, Name, REG_DWORD, &Dpi, sizeof Dpi);
  }
  ~LogPixels() {
    if (had_) {
      RegSetKeyValueW(HKEY_CURRENT_USER, Key, Name, REG_DWORD, &previous_, sizeof previous_);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, Name);
    }
  }

 private:
  static constexpr const wchar_t* Key = L"Control Panel\\Desktop";
  static constexpr const wchar_t* Name = L"LogPixels";
  DWORD previous_ = 0;
  bool had_ = false;
};

// The rounding the framework scales with: half away from zero.
int Scaled(int Value, int M, int D) {
  return static_cast<int>((static_cast<long long>(Value) * M + D / 2) / D);
}

TEST(LaunchTest, At144DpiTheControlsScaleAndThePictureStaysOneToOne) {
  const testsupport::TempDir dir;
  dir.Write("1.ima", image::EncodeSampleFile(
                         [](int X, int Y) { return static_cast<std::uint16_t>(Grey(X, Y) << 4); }));
  const LogPixels dpi(144);
  ImaviewRun run(std::nullopt, dir.Path());
  ASSERT_NE(run.Form(), nullptr);
  RECT outer{};
  GetWindowRect(run.Form(), &outer);
  EXPECT_EQ(outer.right - outer.left, 347);  // the form's own size is not scaled
  EXPECT_EQ(outer.bottom - outer.top, 256);

  const HWND box = ChildOfClass(run.Form(), L"imaview.ScrollBox");
  const HWND button = ChildOfClass(run.Form(), L"Button");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(button, nullptr);
  // Everything scales by the new text height over 13: find it from the button's height.
  const RECT b = RectInParent(button);
  int textHeight = 14;
  while (textHeight < 60 && Scaled(25, textHeight, 13) != b.bottom - b.top) ++textHeight;
  ASSERT_LT(textHeight, 60) << "the button was not scaled";
  const auto expect = [&](const RECT& Rect, int L, int T, int W, int H) {
    EXPECT_EQ(Rect.left, Scaled(L, textHeight, 13));
    EXPECT_EQ(Rect.top, Scaled(T, textHeight, 13));
    EXPECT_EQ(Rect.right - Rect.left, Scaled(W, textHeight, 13));
    EXPECT_EQ(Rect.bottom - Rect.top, Scaled(H, textHeight, 13));
  };
  expect(b, 216, 24, 75, 25);
  expect(RectInParent(box), 24, 16, 185, 145);

  PostMessageW(button, BM_CLICK, 0, 0);
  Sleep(1000);
  // Read from the screen: another process's window surface is its own under Wine.
  POINT origin{};
  ClientToScreen(box, &origin);
  const HDC dc = GetDC(nullptr);
  int wrong = 0;
  for (int y = 0; y < 100; y += 7) {
    for (int x = 0; x < 100; x += 7) {
      if (GetPixel(dc, origin.x + x, origin.y + y) !=
          image::GreyToColour(static_cast<std::uint8_t>(Grey(x, y)))) {
        ++wrong;
      }
    }
  }
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(run.Close(), 0);
}

}  // namespace
