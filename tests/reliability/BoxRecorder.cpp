#include "BoxRecorder.h"

#include <utility>

namespace reliability {

BoxRecorder::BoxRecorder()
    : previous_(vcl::SetErrorBoxWatcher([this](const vcl::TShownErrorBox& Box) {
        texts_.push_back(Box.Text);
        vcl::CloseShownErrorBox();
      })) {}

BoxRecorder::~BoxRecorder() {
  vcl::SetErrorBoxWatcher(std::move(previous_));
}

}  // namespace reliability
