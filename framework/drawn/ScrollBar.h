#pragma once

#include <functional>

#include "framework/ScrollBarGeometry.h"
#include "framework/TControlScrollBar.h"
#include "framework/backend/Backend.h"
#include "framework/backend/ScrollingView.h"
#include "framework/drawn/PointerTarget.h"

namespace vcl::backend {
class GraphicsDriver;
}

namespace vcl::drawn {

class Node;

// A classic scroll bar drawn by the core. It never changes the position itself: every user
// action becomes a command for the owning TControlScrollBar, which answers with SetModel.
// Holding an arrow or the track repeats its step; dragging the thumb moves only the thumb and
// sends the position on release; once the pointer strays from the bar the thumb goes back and
// a release there does nothing. The right button opens the bar's menu. No wheel, no keys.
class ScrollBar : public PointerTarget {
 public:
  using CommandHandler = std::function<void(TScrollCode Code, int Pos)>;

  // Owner is the control whose bar this is: its form's surface shows the menu.
  ScrollBar(Node& Owner, bool Vertical, CommandHandler Handler);
  ~ScrollBar() override;
  ScrollBar(const ScrollBar&) = delete;
  ScrollBar& operator=(const ScrollBar&) = delete;

  // What the bar shows, and where it lies on the surface.
  void SetModel(const backend::ScrollBarState& State);
  void SetBox(const backend::Rect& Box);
  bool Shown() const { return state_.Shown; }
  const backend::Rect& Box() const { return box_; }
  bool Vertical() const { return vertical_; }

  void Paint(backend::GraphicsDriver& G) const;

  void Press(backend::Point At, backend::MouseButton Button) override;
  void Move(backend::Point At) override;
  void Release(backend::Point At, backend::MouseButton Button) override;
  void Cancel() override;

 private:
  using Part = ScrollBarGeometry::Part;

  ScrollBarGeometry Geometry() const;
  // The position the thumb shows: where it is dragged to, else the model's.
  int ShownPosition() const { return dragging_ ? dragPosition_ : state_.Position; }
  void Command(TScrollCode Code, int Pos = 0);
  void CommandFor(Part Pressed);
  void StartRepeat(std::chrono::milliseconds Delay);
  void StopRepeat();
  void Repeat();
  void ShowMenu(backend::Point At);
  void Repaint() const;

  Node& owner_;
  bool vertical_;
  CommandHandler handler_;
  backend::ScrollBarState state_;
  backend::Rect box_;
  Part pressed_ = Part::Nowhere;
  bool dragging_ = false;
  int grip_ = 0;  // where along the dragged thumb the pointer holds it
  int dragPosition_ = 0;
  backend::Point pointer_;  // the last place the held pointer was reported
  backend::Backend::TimerId repeat_ = 0;
};

}  // namespace vcl::drawn
