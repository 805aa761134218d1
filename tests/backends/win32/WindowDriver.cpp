#include "WindowDriver.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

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

INPUT MouseInput(DWORD Flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = Flags;
  return input;
}

// The mouse at a point on the screen: absolute coordinates, 0 to 65535 across the screen.
INPUT MouseMoveTo(POINT Screen) {
  INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  input.mi.dx = MulDiv(Screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(Screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  return input;
}

void SendInputs(std::vector<INPUT> Inputs) {
  const auto count = static_cast<UINT>(Inputs.size());
  if (SendInput(count, Inputs.data(), sizeof(INPUT)) != count) {
    throw std::runtime_error("SendInput failed");
  }
}

DWORD ButtonFlags(int Button, bool Up) {
  if (Button == WindowDriver::RightButton) return Up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
  return Up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
}

// A press on a window's own scroll bar runs the system's tracking loop on this thread until the
// button is released: the press and the moves after it wait here and go with the release, so
// that the loop finds them all. The mouse is one for the whole process.
bool buttonHeld = false;
std::vector<INPUT> heldInput;

// The modifier keys Shift asks for, each pressed (or released) as the keyboard driver would.
std::vector<WORD> ModifiersOf(vcl::TShiftState Shift) {
  std::vector<WORD> keys;
  if (Shift.Shift) keys.push_back(VK_SHIFT);
  if (Shift.Ctrl) keys.push_back(VK_CONTROL);
  if (Shift.Alt) keys.push_back(VK_MENU);
  return keys;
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

void WindowDriver::SendKey(vcl::TKey Key, vcl::TShiftState Shift) {
  const WORD key = VirtualKeyOf(Key);
  const std::vector<WORD> modifiers = ModifiersOf(Shift);
  for (const WORD modifier : modifiers) SendKeyInput(modifier, false);
  SendKeyInput(key, false);
  SendKeyInput(key, true);
  for (const WORD modifier : modifiers) SendKeyInput(modifier, true);
  vcl::Application->ProcessMessages();
}

void WindowDriver::KeyDown(vcl::TKey Key) {
  SendKeyInput(VirtualKeyOf(Key), false);
  vcl::Application->ProcessMessages();
}

void WindowDriver::KeyUp(vcl::TKey Key) {
  SendKeyInput(VirtualKeyOf(Key), true);
  vcl::Application->ProcessMessages();
}

void WindowDriver::Click(int X, int Y) {
  Press(X, Y);
  Release(X, Y);
}

void WindowDriver::Press(int X, int Y, int Button) {
  POINT point{X, Y};
  ClientToScreen(WindowOf(form_), &point);
  SetCursorPos(point.x, point.y);
  buttonHeld = true;
  heldInput = {MouseInput(ButtonFlags(Button, false))};
}

void WindowDriver::MoveTo(int X, int Y) {
  POINT point{X, Y};
  ClientToScreen(WindowOf(form_), &point);
  if (buttonHeld) {
    heldInput.push_back(MouseMoveTo(point));
  } else {
    SendInputs({MouseMoveTo(point)});
  }
}

void WindowDriver::Release(int X, int Y, int Button) {
  POINT point{X, Y};
  ClientToScreen(WindowOf(form_), &point);
  std::vector<INPUT> inputs = std::move(heldInput);
  heldInput.clear();
  buttonHeld = false;
  if (inputs.size() > 1) inputs.push_back(MouseMoveTo(point));  // it moved while held
  inputs.push_back(MouseInput(ButtonFlags(Button, true)));
  SendInputs(std::move(inputs));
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

COLORREF WindowDriver::Shown(vcl::TColor Colour) {
  const auto value = static_cast<std::uint32_t>(Colour);
  if ((value & 0x80000000u) != 0) return GetSysColor(static_cast<int>(value & 0xFFu));
  return value & 0x00FFFFFFu;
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
