/*
 * Installs an error box watcher for the recorder's lifetime, then reinstates the earlier one.
 */
#include "BoxRecorder.h"

#include <utility>

namespace reliability {

BoxRecorder::BoxRecorder()
    : previous_(fwtest::SetErrorBoxWatcher([this](const fwtest::TShownErrorBox& Box) {
        // The text is saved before the box closes.
        texts_.push_back(Box.Text);
        fwtest::CloseShownErrorBox();
      })) {}

BoxRecorder::~BoxRecorder() {
  fwtest::SetErrorBoxWatcher(std::move(previous_));
}

}  // namespace reliability
