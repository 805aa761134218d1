#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/backend/FontSpec.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl {
class BitmapImage;
namespace backend {
class FormView;
class SurfaceWindow;
}  // namespace backend
}  // namespace vcl

namespace vcl::drawn {

// The modal error box the core draws on a surface backend: a stop sign, the text (wrapped at a
// widest line) and one OK button, which has the focus. Enter, Escape, Space (on its release), a
// click on OK or the frame's close button close it. It is laid out for its window's resolution
// and again when that changes. The caller keeps the forms from taking input meanwhile.
class ErrorBox : public backend::SurfaceEvents {
 public:
  // Shows the box over Owner (null: no form is shown) and returns once the user has closed it.
  static void Show(const std::string& Caption, const std::string& Text, backend::FormView* Owner);

  // The lines Text takes at most Width wide in Font: split at line ends, then wrapped between
  // words; a word wider than Width keeps a line of its own.
  static std::vector<std::string> Wrap(const std::string& Text, const backend::FontSpec& Font,
                                       int Width);

  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;
  void Resized(int, int) override {}
  void Moved(backend::Point ClientOrigin) override;
  void ScaleChanged(int PixelsPerInch, double DeviceScale) override;
  void FocusChanged(bool Focused) override;
  bool KeyDown(TKey Key, TShiftState Shift) override;
  bool KeyUp(TKey Key, TShiftState Shift) override;
  void PointerMoved(backend::Point At) override;
  void PointerPressed(backend::Point At, backend::MouseButton Button) override;
  void PointerReleased(backend::Point At, backend::MouseButton Button) override;
  void CloseRequested() override;

 private:
  explicit ErrorBox(const std::string& Text);
  ~ErrorBox() override;

  // Lays the box out for a screen of PixelsPerInch at DeviceScale: at the design's resolution
  // where its text cannot be had at that one (a resolution no font is made for).
  void LayOut(int PixelsPerInch, double DeviceScale);
  void Measure(int PixelsPerInch, double DeviceScale);
  // The client area for the box's size: centred on the work area at first, afterwards on
  // where it is.
  backend::Rect Placement() const;
  void SetHeld(bool Held);
  void SetSpacePushed(bool Pushed);

  std::string message_;
  int px_ = 1;
  int margin_ = 0;
  backend::FontSpec font_;
  backend::TextExtent line_;
  std::vector<std::string> lines_;
  int width_ = 0;
  int height_ = 0;
  backend::Point text_;     // the first line's top-left corner
  backend::Rect button_;
  std::unique_ptr<BitmapImage> icon_;
  backend::Rect client_;  // where the box is, as placed or reported; empty before it is placed
  bool pressed_ = false;  // the left button went down on OK and is held
  bool held_ = false;     // ... and the pointer is on it
  bool spacePushed_ = false;  // Space went down on the box and is held
  bool open_ = true;
  std::unique_ptr<backend::SurfaceWindow> surface_;
};

}  // namespace vcl::drawn
