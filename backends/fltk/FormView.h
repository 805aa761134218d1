#pragma once

#include <memory>
#include <string>

#include "framework/backend/FormView.h"
#include "backends/fltk/FormWindow.h"
#include "backends/fltk/ScrollingView.h"

namespace vcl {
class TForm;
}

namespace vcl::fltk {

// The outer geometry of a sizeable frame: X11 reports no frame extents before a window is
// shown, so the client area is the outer size less the classic frame and caption bar.
inline constexpr int FrameWidth = 4;      // pixels, each side
inline constexpr int CaptionHeight = 19;  // pixels
// The smallest outer size a sizeable frame can be dragged to (SM_CXMINTRACK, SM_CYMINTRACK).
inline constexpr int MinTrackWidth = 112;  // pixels
inline constexpr int MinTrackHeight = 27;  // pixels

class FormView : public ScrollingView<backend::FormView> {
 public:
  explicit FormView(TForm& Form);
  ~FormView() override;

  FormWindow& Window() const { return *window_; }
  backend::Rect InnerBox() const override;

  void Place() override;
  void Invalidate() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override;
  void SetCaption(const std::string& Caption) override;

  // The window was moved or resized from outside (user, window manager).
  void WindowChanged(int X, int Y, int W, int H);
  bool Placing() const { return placing_; }

 private:
  TForm& form_;
  std::unique_ptr<FormWindow> window_;
  std::string iconName_;  // FLTK keeps the pointer
  bool placing_ = false;
};

}  // namespace vcl::fltk
