#pragma once

#include <string>
#include <vector>

#include "ErrorBoxWatch.h"

namespace reliability {

// Answers every error box with OK the moment it is up, as a user would, and keeps its text.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  void Clear() { texts_.clear(); }

 private:
  std::vector<std::string> texts_;
  fwtest::TErrorBoxWatcher previous_;
};

}  // namespace reliability
