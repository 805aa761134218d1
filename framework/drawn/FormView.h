#pragma once

#include <memory>
#include <string>

#include "framework/backend/FormView.h"
#include "framework/backend/SurfaceEvents.h"
#include "framework/drawn/ScrollingView.h"

namespace vcl {
class TForm;
namespace backend {
class SurfaceWindow;
}
}  // namespace vcl

namespace vcl::drawn {

class PopupMenu;

// A form drawn by the core in a surface of the backend: the root of its drawn controls. It
// paints them when the surface asks, moves the keyboard focus among them, hands a press to
// what lies under the pointer and keeps the pointer for it until the button is released, and
// reports the rest of the surface's events to the core.
class FormView : public ScrollingView<backend::FormView>, public backend::SurfaceEvents {
 public:
  explicit FormView(TForm& Form);
  ~FormView() override;

  // The control side.
  backend::Rect InnerBox() const override;
  void Place() override;
  void Invalidate() override;
  void Redraw() override;
  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override;
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  backend::FrameExtents Frame() const override;
  int PixelsPerInch() const override;
  void SetEnabled(bool Enabled) override;
  void Activate() override;
  void CancelMode() override;
  void ControlRemoved(TControl& Control) override;

  // The surface side (Paint draws the form as its node, too).
  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;
  void Resized(int Width, int Height) override;
  void Moved(backend::Point ClientOrigin) override;
  void ScaleChanged(int PixelsPerInch, double DeviceScale) override;
  void FocusChanged(bool Focused) override;
  bool KeyDown(TKey Key, TShiftState Shift) override;
  bool KeyUp(TKey Key, TShiftState Shift) override;
  void PointerMoved(backend::Point At) override;
  void PointerPressed(backend::Point At, backend::MouseButton Button) override;
  void PointerReleased(backend::Point At, backend::MouseButton Button) override;
  void CloseRequested() override;

  // For the drawn controls on it.
  backend::SurfaceWindow& Surface() const { return *surface_; }
  double DeviceScale() const { return deviceScale_; }
  // Area of the surface is to be painted again.
  void Repaint(const backend::Rect& Area);
  // Gives Target the keyboard focus (null: none of the form's controls has it).
  void Focus(Node* Target);
  const Node* FocusedNode() const { return focused_; }
  // False while a modal box is up: the form takes no input then.
  bool Enabled() const { return enabled_; }
  // The menu open over the form (null: none); it is dismissed when the form cancels its modes,
  // which it does as it hides or closes.
  void SetMenu(PopupMenu* Menu) { menu_ = Menu; }

 private:
  // Lays out and repaints everything after the surface's scale changed.
  void Rescaled();

  TForm& form_;
  std::unique_ptr<backend::SurfaceWindow> surface_;
  double deviceScale_;
  Node* focused_ = nullptr;
  PointerTarget* capture_ = nullptr;  // what took the left button's press, until its release
  Node* captureOwner_ = nullptr;      // the node it belongs to
  PopupMenu* menu_ = nullptr;
  bool enabled_ = true;
};

}  // namespace vcl::drawn
