#include "WindowDriver.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "backends/win32/FormView.h"
#include "framework/TApplication.h"
#include "framework/TForm.h"

namespace fwtest {

namespace {

WORD VirtualKeyOf(vcl::TKey Key) {
  switch (Key) {
    case vcl::TKey::Tab:
      return VK_TAB;
    case vcl::TKey::Enter:
      return VK_RETURN;
    case vcl::TKey::Space:
      return VK_SPACE;
    case vcl::TKey::Escape:
      return VK_ESCAPE;
    case vcl::TKey::Left:
      return VK_LEFT;
    case vcl::TKey::Right:
      return VK_RIGHT;
    case vcl::TKey::Up:
      return VK_UP;
    case vcl::TKey::Down:
      return VK_DOWN;
    case vcl::TKey::Other:
      break;
  }
  throw std::invalid_argument("the driver sends only the keys the framework acts on");
}

// The form's top-level window, from its view: every form's view is this backend's.
HWND WindowOf(const vcl::TForm& Form) {
  const HWND window = static_cast<vcl::win32::FormView&>(Form.FormView()).Window().Handle();
  if (window == nullptr) throw std::runtime_error("the form has no window");
  return window;
}

// Keyboard input as the keyboard driver makes it: it reaches whichever window has the focus.
void SendKeyInput(WORD VirtualKey, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VirtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(VirtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  if (SendInput(1, &input, sizeof input) != 1) throw std::runtime_error("SendInput failed");
}

void SendMouseInput(DWORD Flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = Flags;
  if (SendInput(1, &input, sizeof input) != 1) throw std::runtime_error("SendInput failed");
}

// Counts the key-down messages of one key that the thread takes from its queue.
class KeyDownCounter {
 public:
  explicit KeyDownCounter(WORD VirtualKey) : key_(VirtualKey) {
    active_ = this;
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &KeyDownCounter::Hook, nullptr, GetCurrentThreadId());
    if (hook_ == nullptr) throw std::runtime_error("cannot watch the message queue");
  }
  ~KeyDownCounter() {
    UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }
  KeyDownCounter(const KeyDownCounter&) = delete;
  KeyDownCounter& operator=(const KeyDownCounter&) = delete;

  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Hook(int Code, WPARAM Removed, LPARAM Message) {
    const auto* message = reinterpret_cast<const MSG*>(Message);
    if (Code == HC_ACTION && Removed == PM_REMOVE && active_ != nullptr &&
        message->message == WM_KEYDOWN && message->wParam == active_->key_) {
      ++active_->count_;
    }
    return CallNextHookEx(nullptr, Code, Removed, Message);
  }

  static inline KeyDownCounter* active_ = nullptr;
  WORD key_;
  int count_ = 0;
  HHOOK hook_ = nullptr;
};

// A screen DC's pixels copied into a 32-bit top-down DIB, freed with the object.
class PixelCopy {
 public:
  PixelCopy(HDC Source, int X, int Y, int W, int H) : memory_(CreateCompatibleDC(Source)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = W;
    info.bmiHeader.biHeight = -H;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(Source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory_ == nullptr || bitmap_ == nullptr) {
      Release();
      throw std::runtime_error("cannot make a bitmap for the window's pixels");
    }
    previous_ = SelectObject(memory_, bitmap_);
    if (!BitBlt(memory_, 0, 0, W, H, Source, X, Y, SRCCOPY)) {
      Release();
      throw std::runtime_error("cannot read the window's pixels");
    }
    GdiFlush();
    bits_ = static_cast<const std::uint32_t*>(bits);
  }
  ~PixelCopy() { Release(); }
  PixelCopy(const PixelCopy&) = delete;
  PixelCopy& operator=(const PixelCopy&) = delete;

  // The pixel at Index as a colour value: the DIB holds 0x00RRGGBB, COLORREF 0x00BBGGRR.
  COLORREF At(std::size_t Index) const {
    const std::uint32_t rgb = bits_[Index];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

 private:
  void Release() {
    if (previous_ != nullptr) SelectObject(memory_, previous_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (memory_ != nullptr) DeleteDC(memory_);
  }

  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
};

// A window's client DC, released with the object.
class ClientDc {
 public:
  explicit ClientDc(HWND Window) : window_(Window), dc_(GetDC(Window)) {
    if (dc_ == nullptr) throw std::runtime_error("cannot get the window's DC");
  }
  ~ClientDc() { ReleaseDC(window_, dc_); }
  ClientDc(const ClientDc&) = delete;
  ClientDc& operator=(const ClientDc&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

void WindowDriver::Flush() {
  vcl::Application->ProcessMessages();
  RedrawWindow(WindowOf(form_), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  vcl::Application->ProcessMessages();
}

void WindowDriver::Wait(std::chrono::milliseconds Time) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(Time.count()), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  vcl::Application->ProcessMessages();
}

void WindowDriver::SendKey(vcl::TKey Key) {
  const WORD key = VirtualKeyOf(Key);
  SendKeyInput(key, false);
  SendKeyInput(key, true);
  vcl::Application->ProcessMessages();
}

void WindowDriver::Click(int X, int Y) {
  POINT point{X, Y};
  ClientToScreen(WindowOf(form_), &point);
  SetCursorPos(point.x, point.y);
  SendMouseInput(MOUSEEVENTF_LEFTDOWN);
  SendMouseInput(MOUSEEVENTF_LEFTUP);
}

int WindowDriver::HoldKey(vcl::TKey Key, std::chrono::milliseconds Time) {
  // A real keyboard's driver makes the repeats, below anything a program can inject: here the
  // driver does it, typing the key again every interval while it is held, as WM_KEYDOWN with
  // the previous-state bit set. A short delay and a fast rate, so the hold spans many repeats.
  constexpr std::chrono::milliseconds RepeatDelay{100};
  constexpr std::chrono::milliseconds RepeatInterval{20};
  const WORD key = VirtualKeyOf(Key);
  const KeyDownCounter presses(key);
  SetForegroundWindow(WindowOf(form_));
  const auto start = std::chrono::steady_clock::now();
  const auto release = start + Time;
  auto nextPress = start;
  while (std::chrono::steady_clock::now() < release) {
    if (std::chrono::steady_clock::now() >= nextPress) {
      SendKeyInput(key, false);
      nextPress += nextPress == start ? RepeatDelay : RepeatInterval;
    }
    Wait(std::chrono::milliseconds(5));
  }
  SendKeyInput(key, true);
  Flush();
  return presses.Count();
}

std::vector<COLORREF> WindowDriver::Screen(int X, int Y, int W, int H) {
  Flush();
  const HWND window = WindowOf(form_);
  const ClientDc dc(window);
  const PixelCopy copy(dc.Get(), X, Y, W, H);
  std::vector<COLORREF> colours;
  const std::size_t count = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
  colours.reserve(count);
  for (std::size_t i = 0; i < count; ++i) colours.push_back(copy.At(i));
  return colours;
}

}  // namespace fwtest
