#include "backends/win32/ContainerWindow.h"

#include <algorithm>

#include "backends/win32/PushButton.h"

namespace vcl::win32 {

COLORREF ResolveColour(TColor Colour) {
  const auto value = static_cast<std::uint32_t>(Colour);
  if ((value & 0x80000000u) != 0) return GetSysColor(static_cast<int>(value & 0xFFu));
  return value & 0x00FFFFFFu;
}

ContainerWindow::ContainerWindow() = default;

HBRUSH ContainerWindow::Background() {
  const COLORREF colour = ResolveColour(colour_ ? colour_() : clBtnFace);
  if (!background_ || colour != brushColour_) {
    // Out of GDI objects: the old colour rather than none.
    if (UniqueBrush brush{CreateSolidBrush(colour)}) {
      background_ = std::move(brush);
      brushColour_ = colour;
    }
  }
  return background_ ? background_.get() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void ContainerWindow::RoomChanged() {
  if (onResize_) onResize_();
}

void ContainerWindow::AddWindowless(const WindowlessChild& Child) {
  windowless_.push_back(&Child);
}

void ContainerWindow::RemoveWindowless(const WindowlessChild& Child) {
  std::erase(windowless_, &Child);
}

void ContainerWindow::InvalidateArea(const RECT& Area) {
  if (Handle() != nullptr) InvalidateRect(Handle(), &Area, TRUE);
}

void ContainerWindow::InvalidateAll() {
  if (Handle() != nullptr) {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void ContainerWindow::ApplyScrollBars(const backend::ScrollBarState& Horizontal,
                                      const backend::ScrollBarState& Vertical) {
  // Showing a bar resizes the client area; the model has already counted it in.
  const bool outer = !applyingBars_;
  applyingBars_ = true;
  ApplyScrollBar(Handle(), SB_HORZ, Horizontal);
  ApplyScrollBar(Handle(), SB_VERT, Vertical);
  if (outer) applyingBars_ = false;
}

void ContainerWindow::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Handle(), &paint);  // erases first: no double buffering
  for (const WindowlessChild* child : windowless_) {
    const RECT bounds = child->Bounds();
    RECT overlap{};
    if (IntersectRect(&overlap, &bounds, &paint.rcPaint)) child->Paint(dc);
  }
  EndPaint(Handle(), &paint);
}

LRESULT ContainerWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND: {
      RECT client = ClientRect();
      FillRect(reinterpret_cast<HDC>(WParam), &client, Background());
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Only the window's own bars: a scroll bar control would name itself in LParam.
      if (LParam == 0 && onScroll_) {
        if (const auto request = ScrollRequestFrom(WParam)) onScroll_(Msg == WM_VSCROLL, *request);
      }
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      return 0;  // the wheel does not scroll, and does not go on to the parent either
    case WM_SIZE:
      if (!applyingBars_ && onResize_) onResize_();
      return 0;
    case WM_SETFOCUS:
      if (onFocus_) onFocus_();
      return 0;
    case WM_COMMAND:
      if (PushButton* button = PushButton::FromHandle(reinterpret_cast<HWND>(LParam))) {
        if (HIWORD(WParam) == BN_CLICKED) button->Clicked();
        return 0;
      }
      break;
    case WM_CTLCOLORBTN:
      // The corners around a push button take the container's colour.
      return reinterpret_cast<LRESULT>(Background());
    default:
      break;
  }
  return Window::Message(Msg, WParam, LParam);
}

}  // namespace vcl::win32
