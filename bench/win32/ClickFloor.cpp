/*
 * A release of Space travels from the window procedure to Show, which turns samples from disk into
 * grey pixels in a memory DC and copies them to the window. The procedure finds its object through
 * a pointer handed over at creation, so the object must stay at one address while the window
 * lives. Show keeps its file and GDI handles in scoped owners, so an early return releases
 * whatever was acquired by then.
 */
#include "ClickFloor.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "image/ImageConstants.h"

namespace winbench {
namespace {

using image::ImageSide;

struct FileCloser {
  void operator()(HANDLE File) const { CloseHandle(File); }
};
struct MemoryDcDeleter {
  void operator()(HDC Dc) const { DeleteDC(Dc); }
};
struct BitmapDeleter {
  void operator()(HBITMAP Bitmap) const { DeleteObject(Bitmap); }
};
using UniqueFile = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// A window DC (or the screen's, for a null window) for the lifetime of the object.
class WindowDc {
 public:
  explicit WindowDc(HWND Window) : window_(Window), dc_(GetDC(Window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

constexpr wchar_t ClassName[] = L"imaview.ClickFloor";

}  // namespace

ClickFloor::ClickFloor(int X, int Y) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = ClassName;
  RegisterClassW(&windowClass);
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION;
  RECT frame{X, Y, X + ImageSide, Y + ImageSide};
  // Grows the client rectangle by the caption and borders, so frame.left and frame.top end up left
  // of and above (X, Y), while the picture itself starts exactly there.
  AdjustWindowRect(&frame, style, FALSE);
  handle_ = CreateWindowExW(0, ClassName, L"click floor", style | WS_VISIBLE, frame.left, frame.top,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr) throw std::runtime_error("cannot create the floor's window");
}

ClickFloor::~ClickFloor() {
  DestroyWindow(handle_);
}

LRESULT CALLBACK ClickFloor::Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The pointer given to CreateWindowExW arrives here and is stored for later messages. The
  // message still goes on to DefWindowProcW, whose result lets the creation continue.
  if (Msg == WM_NCCREATE) {
    SetWindowLongPtrW(
        Window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<ClickFloor*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE find no object yet, hence the null test. A failed press
  // counts as a press too, and failed_ stays set afterwards.
  if (self != nullptr && Msg == WM_KEYUP && WParam == VK_SPACE) {
    if (!self->Show()) self->failed_ = true;
    ++self->presses_;
    return 0;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

bool ClickFloor::Show() {
  std::unique_ptr<std::uint8_t[]> samples;
  DWORD got = 0;
  {
    const HANDLE opened = CreateFileW(L"1.ima", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so this test must come
    // before UniqueFile, which would take that value for a handle to close.
    if (opened == INVALID_HANDLE_VALUE) return false;
    const UniqueFile file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < image::SampleBytes) return false;
    samples.reset(new std::uint8_t[static_cast<std::size_t>(size.QuadPart)]);
    if (!ReadFile(file.get(), samples.get(), static_cast<DWORD>(size.QuadPart), &got, nullptr) ||
        got < image::SampleBytes) {
      return false;
    }
  }

  UniqueMemoryDc memory;
  UniqueBitmap bitmap;
  {
    const WindowDc screen(nullptr);
    memory.reset(CreateCompatibleDC(screen.Get()));
    // The bitmap is made from the screen's DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with it would lose the greys.
    bitmap.reset(CreateCompatibleBitmap(screen.Get(), ImageSide, ImageSide));
  }
  if (!memory || !bitmap) return false;
  const HGDIOBJ original = SelectObject(memory.get(), bitmap.get());
  const std::uint8_t* sample = samples.get();
  for (int y = 0; y < ImageSide; ++y) {
    for (int x = 0; x < ImageSide; ++x, sample += image::BytesPerSample) {
      // Joins the low four bits of the first byte to the high four of the second: 0x0A, 0xBC gives
      // 0xA0 | 0x0B = 0xAB. The cast drops the upper bits of the first byte.
      const auto grey = static_cast<BYTE>(sample[0] << 4 | sample[1] >> 4);
      SetPixel(memory.get(), x, y, RGB(grey, grey, grey));
    }
  }
  {
    const WindowDc window(handle_);
    BitBlt(window.Get(), 0, 0, ImageSide, ImageSide, memory.get(), 0, 0, SRCCOPY);
  }
  // A bitmap cannot be deleted while it is selected into a DC, and bitmap is destroyed before
  // memory, so the DC gets its first bitmap back here.
  SelectObject(memory.get(), original);
  return true;
}

}  // namespace winbench
