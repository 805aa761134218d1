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
// widest line) and one OK button, which has the focus. Enter, Space, Escape, a click on OK or
// the frame's close button close it. The caller keeps the forms from taking input meanwhile.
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
  bool KeyDown(TKey Key, TShiftState Shift) override;
  void PointerMoved(backend::Point At) override;
  void PointerPressed(backend::Point At, backend::MouseButton Button) override;
  void PointerReleased(backend::Point At, backend::MouseButton Button) override;
  void CloseRequested() override;

 private:
  ErrorBox(const std::string& Text, int Px);
  ~ErrorBox() override;

  void SetHeld(bool Held);

  int px_;
  backend::FontSpec font_;
  backend::TextExtent line_;
  std::vector<std::string> lines_;
  int width_ = 0;
  int height_ = 0;
  backend::Point text_;     // the first line's top-left corner
  backend::Rect button_;
  std::unique_ptr<BitmapImage> icon_;
  bool pressed_ = false;  // the left button went down on OK and is held
  bool held_ = false;     // ... and the pointer is on it
  bool open_ = true;
  std::unique_ptr<backend::SurfaceWindow> surface_;
};

}  // namespace vcl::drawn
