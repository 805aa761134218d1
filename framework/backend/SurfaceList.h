#pragma once

#include <algorithm>
#include <vector>

namespace vcl::backend {

// A surface backend's live windows, oldest first, and the step that reaches each of them, as
// painting what each has waiting does. Painting one may make or end others (a paint that shows
// the error box, a press that closes a menu): each window alive when the step began is reached
// once, unless a call before its turn ended it.
template <class Window>
class SurfaceList {
 public:
  void Add(Window& Made) { live_.push_back(&Made); }
  void Remove(Window& Gone) { std::erase(live_, &Gone); }
  bool Alive(const Window* Candidate) const {
    return std::find(live_.begin(), live_.end(), Candidate) != live_.end();
  }
  const std::vector<Window*>& All() const { return live_; }

  // Calls Act(window) for every window alive now, skipping any that a call ended.
  template <class Action>
  void ForEachAlive(Action Act) const {
    const std::vector<Window*> now = live_;
    for (Window* window : now) {
      if (Alive(window)) Act(*window);
    }
  }

 private:
  std::vector<Window*> live_;
};

}  // namespace vcl::backend
