/*
 * Lays out, paints and hit-tests a control that has scrolled children and two scroll bars.
 * Everything starts from the derived class's InnerBox: it gives the children their origin and the
 * bars their places, while the control's ClientBox limits where children are painted or pressed.
 * Bar commands go out through CoreEvents to the control, and new bar states come in through
 * ShowScrollBars.
 */
#include "framework/drawn/ScrollingView.h"

#include <algorithm>

#include "framework/TScrollingWinControl.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/FormView.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/ClassicMetrics.h"
#include "framework/drawn/FormView.h"

namespace vcl::drawn {

template <class Interface>
ScrollingView<Interface>::ScrollingView(TScrollingWinControl& Control)
    : ControlView<Interface>(Control),
      control_(Control),
      horz_(*this, false,
            [this](TScrollCode Code, int Pos) {
              backend::CoreEvents::ScrollBarAction(control_, TScrollBarKind::sbHorizontal, Code,
                                                   Pos);
            }),
      vert_(*this, true, [this](TScrollCode Code, int Pos) {
        backend::CoreEvents::ScrollBarAction(control_, TScrollBarKind::sbVertical, Code, Pos);
      }) {}

template <class Interface>
double ScrollingView<Interface>::DeviceScale() const {
  const FormView* form = this->Form();
  return form != nullptr ? form->DeviceScale() : 1.0;
}

template <class Interface>
backend::Point ScrollingView<Interface>::ChildOrigin() const {
  const backend::Rect inner = this->InnerBox();
  return {inner.x, inner.y};
}

template <class Interface>
int ScrollingView<Interface>::VertBarWidth() const {
  return AtScale(ScrollBarThickness, DeviceScale());
}

template <class Interface>
int ScrollingView<Interface>::HorzBarHeight() const {
  return AtScale(ScrollBarThickness, DeviceScale());
}

template <class Interface>
void ScrollingView<Interface>::ShowScrollBars(const backend::ScrollBarState& Horz,
                                              const backend::ScrollBarState& Vert) {
  // Both models go in before PlaceBars, which reads Shown to decide whether the bars must leave
  // room for each other.
  horz_.SetModel(Horz);
  vert_.SetModel(Vert);
  PlaceBars();
}

// With an inner box of 200 x 100 at 0, 0 and bars 16 thick, both shown, the vertical bar gets
// {184, 0, 16, 84} and the horizontal one {0, 84, 184, 16}, leaving a 16 x 16 corner. A hidden bar
// gets a box too, so painting and hit-testing must check Shown. The lengths stop at 0 when the
// inner box is smaller than a bar.
template <class Interface>
void ScrollingView<Interface>::PlaceBars() {
  const auto [x, y, w, h] = this->InnerBox();
  const int across = VertBarWidth();
  const int down = HorzBarHeight();
  const bool both = horz_.Shown() && vert_.Shown();
  vert_.SetBox({x + w - across, y, across, std::max(0, h - (both ? down : 0))});
  horz_.SetBox({x, y + h - down, std::max(0, w - (both ? across : 0)), down});
}

template <class Interface>
void ScrollingView<Interface>::PaintContents(backend::GraphicsDriver& G,
                                             const backend::Rect& Area) {
  const backend::Rect inner = this->InnerBox();
  const backend::Rect client = control_.ClientBox();
  // An area one child covers is that child's alone: every control paints all of its box.
  for (int i = control_.ControlCount() - 1; i >= 0; --i) {
    const TControl& child = *control_.Controls(i);
    if (!child.Visible()) continue;
    Node& node = Node::Of(child);
    const backend::Rect shown = Intersection(node.Bounds(), client);
    if (Intersection(shown, Area) == Area) {
      node.Paint(G, Area);
      return;
    }
    if (!Intersection(shown, Area).Empty()) break;  // another child overlaps: paint them all
  }
  G.FillRect(Intersection(inner, Area), ToRgb(control_.Color()));
  if (horz_.Shown() && vert_.Shown()) {
    G.FillRect(Intersection({client.Right(), client.Bottom(), VertBarWidth(), HorzBarHeight()},
                            Area),
               ToRgb(clBtnFace));
  }
  // Keeps children that are partly scrolled out from drawing over the bars or the edge; the
  // matching PopClip must come before the bars are painted.
  G.PushClip(client);
  for (int i = 0; i < control_.ControlCount(); ++i) {
    const TControl& child = *control_.Controls(i);
    if (!child.Visible()) continue;
    Node& node = Node::Of(child);
    const backend::Rect overlap = Intersection(node.Bounds(), Intersection(client, Area));
    if (!overlap.Empty()) node.Paint(G, overlap);
  }
  G.PopClip();
  for (const ScrollBar* bar : {&horz_, &vert_}) {
    if (!Intersection(bar->Box(), Area).Empty()) bar->Paint(G);
  }
}

template <class Interface>
PointerHit ScrollingView<Interface>::TargetAt(backend::Point At) {
  for (ScrollBar* bar : {&vert_, &horz_}) {
    if (bar->Shown() && bar->Box().Contains(At)) return {bar, this};
  }
  // The edge, the frame and the corner between the bars take no press; nor do parts of
  // children scrolled out of the client area.
  if (!control_.ClientBox().Contains(At)) return {};
  // The reverse of the painting order, so the topmost child under the point gets the press. Its
  // answer is final, even an empty one: children beneath it are not asked.
  for (int i = control_.ControlCount() - 1; i >= 0; --i) {
    const TControl& child = *control_.Controls(i);
    if (!child.Visible()) continue;
    Node& node = Node::Of(child);
    if (node.Bounds().Contains(At)) return node.TargetAt(At);
  }
  return {};
}

// The member bodies are visible only here, so each interface the template is used with needs its
// own instantiation, or its users will not link.
template class ScrollingView<backend::ScrollingView>;
template class ScrollingView<backend::FormView>;

}  // namespace vcl::drawn
