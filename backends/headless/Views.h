#pragma once

#include <string>

#include "backends/headless/ControlView.h"

namespace vcl {
class TForm;
class TScrollingWinControl;
}  // namespace vcl

namespace vcl::headless {

// The classic metrics at 96 dpi: a sizeable frame, a caption bar, a sunken client edge and
// the scroll bars' thickness, in pixels.
inline constexpr int FrameWidth = 4;
inline constexpr int CaptionHeight = 19;
inline constexpr int ClientEdge = 2;
inline constexpr int ScrollBarThickness = 16;

// A form's or a scroll box's view: the room inside its frame or edge, and its bars as last shown.
template <class Interface>
class ScrollingView : public ControlView<Interface> {
 public:
  ScrollingView(TScrollingWinControl& Control, int Inset, int TopInset);

  backend::Rect InnerBox() const override;
  int VertBarWidth() const override { return ScrollBarThickness; }
  int HorzBarHeight() const override { return ScrollBarThickness; }
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override {
    horz = Horz;
    vert = Vert;
  }

  backend::ScrollBarState horz;
  backend::ScrollBarState vert;

 private:
  int inset_;
  int topInset_;
};

class FormView : public ScrollingView<backend::FormView> {
 public:
  explicit FormView(TForm& Form);
  ~FormView() override;
  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetCaption(const std::string&) override {}

 private:
  bool shown_ = false;
};

class ButtonView : public ControlView<backend::ButtonView> {
 public:
  using ControlView::ControlView;
  bool ClicksOnSpace() const override { return false; }
  void ShowPushed(bool Pushed) override { pushed = Pushed; }

  bool pushed = false;
};

}  // namespace vcl::headless
