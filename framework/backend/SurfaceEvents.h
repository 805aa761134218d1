#pragma once

#include "framework/TKey.h"
#include "framework/backend/Geometry.h"

namespace vcl::backend {

class GraphicsDriver;

enum class MouseButton { Left, Middle, Right };

// What a surface reports to the core, which owns it. Points are in its client coordinates.
class SurfaceEvents {
 public:
  virtual ~SurfaceEvents() = default;

  // Draw Area now (the graphics are clipped to it).
  virtual void Paint(GraphicsDriver& Graphics, const Rect& Area) = 0;
  // The client area's size, and its corner on the screen where the platform tells.
  virtual void Resized(int Width, int Height) = 0;
  virtual void Moved(Point ClientOrigin) { (void)ClientOrigin; }
  // The window's resolution or scale changed (moved to another screen, the user's setting).
  virtual void ScaleChanged(int PixelsPerInch, double DeviceScale) {
    (void)PixelsPerInch, (void)DeviceScale;
  }
  virtual void FocusChanged(bool Focused) { (void)Focused; }
  // A key went down (again for each auto-repeat) or up. True when it was used.
  virtual bool KeyDown(TKey Key, TShiftState Shift) { return (void)Key, (void)Shift, false; }
  virtual bool KeyUp(TKey Key, TShiftState Shift) { return (void)Key, (void)Shift, false; }
  // The pointer, also outside the window while a button is held or a popup holds it.
  virtual void PointerMoved(Point At) { (void)At; }
  virtual void PointerPressed(Point At, MouseButton Button) { (void)At, (void)Button; }
  virtual void PointerReleased(Point At, MouseButton Button) { (void)At, (void)Button; }
  // The frame's close button, the system menu, Alt+F4.
  virtual void CloseRequested() {}
  // A popup closed by the platform (a click elsewhere).
  virtual void Dismissed() {}
};

}  // namespace vcl::backend
