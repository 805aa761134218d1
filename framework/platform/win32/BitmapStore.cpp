// The pixels of a bitmap on Windows: a top-down 32-bit device-independent bitmap, selected into
// a memory DC of its own, so that GDI's SetPixel draws on it and the views copy it with one
// BitBlt, while its memory is still ours to read.
#include <cstring>

#include "framework/BitmapImage.h"
#include "runtime/Exception.h"

namespace vcl {

class BitmapImage::Store {
 public:
  Store(int Width, int Height) : dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (dc != nullptr) bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc == nullptr || bitmap == nullptr || bits == nullptr) {
      Release();
      throw runtime::Exception("Out of system resources");
    }
    pixels = static_cast<std::uint32_t*>(bits);
    original = SelectObject(dc, bitmap);
    std::memset(pixels, 0xFF, static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) *
                                  sizeof(std::uint32_t));
  }
  ~Store() { Release(); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  HDC dc;
  HBITMAP bitmap = nullptr;
  HGDIOBJ original = nullptr;  // the DC's stock bitmap, put back before the DC goes
  std::uint32_t* pixels = nullptr;

 private:
  void Release() {
    // A bitmap still selected into a DC cannot be deleted.
    if (original != nullptr) SelectObject(dc, original);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
  }
};

BitmapImage::BitmapImage(int Width, int Height)
    : width_(Width),
      height_(Height),
      store_(std::make_unique<Store>(Width, Height)),
      pixels_(store_->pixels) {}

BitmapImage::~BitmapImage() = default;

const std::uint32_t* BitmapImage::Pixels() const {
  GdiFlush();
  return pixels_;
}

std::uint32_t* BitmapImage::Pixels() {
  GdiFlush();
  return pixels_;
}

HDC BitmapImage::Dc() const {
  return store_->dc;
}

// GDI's device context is the image's own: a handle given out before keeps drawing on it.
HDC CanvasContext::Bind(BitmapImage* Image) {
  return Image != nullptr ? Image->Dc() : nullptr;
}

}  // namespace vcl
