/*
 * Implements the views that record focus, shows and the number of shown forms in the shared
 * Recorder. The template members are defined here, so each interface in use needs its explicit
 * instantiation below.
 */
#include "backends/headless/Views.h"

#include <algorithm>

#include "framework/TForm.h"
#include "framework/TScrollBox.h"
#include "backends/headless/Recorder.h"

namespace vcl::headless {

template <class Interface>
void ControlView<Interface>::TakeFocus() {
  Recorder::Get().focused = this;
}

template <class Interface>
bool ControlView<Interface>::HasFocus() const {
  return Recorder::Get().focused == this;
}

template <class Interface>
ScrollingView<Interface>::ScrollingView(TScrollingWinControl& Control, int Inset, int TopInset)
    : ControlView<Interface>(Control), inset_(Inset), topInset_(TopInset) {}

template <class Interface>
backend::Rect ScrollingView<Interface>::InnerBox() const {
  const TControl& control = this->Control();
  // A form of 200 by 100 leaves 192 by 73: 4 pixels of frame on each side and 19 of caption.
  // Scroll bars aren't subtracted, and tiny controls stop at 0.
  return {0, 0, std::max(0, control.Width() - 2 * inset_),
          std::max(0, control.Height() - 2 * inset_ - topInset_)};
}

template class ControlView<backend::ControlView>;
template class ControlView<backend::ButtonView>;
template class ScrollingView<backend::ScrollingView>;
template class ScrollingView<backend::FormView>;

FormView::FormView(TForm& Form) : ScrollingView(Form, FrameWidth, CaptionHeight) {}

FormView::~FormView() {
  // A form destroyed while shown must still leave the count, or AnyWindowShown would stay true.
  if (shown_) --Recorder::Get().shownForms;
  if (Recorder::Get().focused == this) Recorder::Get().focused = nullptr;
}

void FormView::Show(ShowState State) {
  Recorder::Get().shows.push_back(State);
  // Each call is recorded, but a form already shown is counted once.
  if (!shown_) ++Recorder::Get().shownForms;
  shown_ = true;
}

void FormView::Hide() {
  if (shown_) --Recorder::Get().shownForms;
  shown_ = false;
}

}  // namespace vcl::headless
