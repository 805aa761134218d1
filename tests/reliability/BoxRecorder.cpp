#include "BoxRecorder.h"

#include <utility>

namespace reliability {

BoxRecorder::BoxRecorder()
    : previous_(vcl::SetMessageBoxWatcher([this](const vcl::TShownMessageBox& Box) {
        texts_.push_back(Box.Text);
        vcl::CloseShownMessageBox();
      })) {}

BoxRecorder::~BoxRecorder() {
  vcl::SetMessageBoxWatcher(std::move(previous_));
}

}  // namespace reliability
