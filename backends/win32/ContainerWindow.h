#pragma once

#include <functional>
#include <vector>

#include "backends/win32/GdiHandles.h"
#include "backends/win32/ScrollBars.h"
#include "backends/win32/Window.h"
#include "framework/TColor.h"

namespace vcl::win32 {

// A control without a window of its own; the container it sits in paints it.
class WindowlessChild {
 public:
  // Bounds gives its area in the container's client coordinates.
  WindowlessChild(std::function<RECT()> Bounds, std::function<void(HDC Dc)> Paint)
      : bounds_(std::move(Bounds)), paint_(std::move(Paint)) {}

  RECT Bounds() const { return bounds_(); }
  void Paint(HDC Dc) const { paint_(Dc); }

 private:
  std::function<RECT()> bounds_;
  std::function<void(HDC Dc)> paint_;
};

// A window that holds controls and scrolls them with its own scroll bars: a form or a scroll
// box. It erases its background in its control's colour, read at each erase (a scroll box's
// follows its parent's), then paints the windowless controls over it.
class ContainerWindow : public Window {
 public:
  using ScrollHandler = std::function<void(bool Vertical, const ScrollRequest& Request)>;
  using Handler = std::function<void()>;
  using ColourSource = std::function<TColor()>;

  void SetColourSource(ColourSource Colour) { colour_ = std::move(Colour); }
  void SetScrollHandler(ScrollHandler OnScroll) { onScroll_ = std::move(OnScroll); }
  // The client area changed size (a scroll bar came or went, the frame was dragged).
  void SetResizeHandler(Handler OnResize) { onResize_ = std::move(OnResize); }
  void SetFocusHandler(Handler OnFocus) { onFocus_ = std::move(OnFocus); }

  // Tells the resize handler that the room for the children changed though the window's size did
  // not (the bars' thickness follows a new resolution).
  void RoomChanged();

  void AddWindowless(const WindowlessChild& Child);
  void RemoveWindowless(const WindowlessChild& Child);
  // Repaints Area (client coordinates), erasing it first.
  void InvalidateArea(const RECT& Area);
  // Repaints the window and every window in it: the colour they erase in may have changed.
  void InvalidateAll();

  void ApplyScrollBars(const backend::ScrollBarState& Horizontal,
                       const backend::ScrollBarState& Vertical);

 protected:
  ContainerWindow();
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void Paint();
  // The brush in the control's colour now.
  HBRUSH Background();

  ColourSource colour_;
  COLORREF brushColour_ = 0;
  UniqueBrush background_;
  std::vector<const WindowlessChild*> windowless_;
  ScrollHandler onScroll_;
  Handler onResize_;
  Handler onFocus_;
  bool applyingBars_ = false;
};

// The colour GDI draws for a framework colour: system colours (high bit set) through
// GetSysColor, plain ones as they are.
COLORREF ResolveColour(TColor Colour);

}  // namespace vcl::win32
