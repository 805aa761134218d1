/*
 * Puts a sunken edge around the shared scrolling code: InnerBox insets the bounds by the edge's
 * width in device pixels, and the base class lays out the bars and paints the children from that
 * box.
 */
#include "framework/drawn/ScrollBoxView.h"

#include "framework/TScrollBox.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/ClassicMetrics.h"

namespace vcl::drawn {

ScrollBoxView::ScrollBoxView(TScrollBox& Box) : ScrollingView(Box) {}

backend::Rect ScrollBoxView::InnerBox() const {
  return Bounds().Inset(ClientEdge * LinePixels(DeviceScale()));
}

void ScrollBoxView::Place() {
  PlaceBars();
}

void ScrollBoxView::Paint(backend::GraphicsDriver& G, const backend::Rect& Area) {
  // The edge only where the area reaches it.
  const backend::Rect inner = InnerBox();
  if (Intersection(Area, inner) != Area) DrawSunkenEdge(G, Bounds(), LinePixels(DeviceScale()));
  PaintContents(G, Area);
}

}  // namespace vcl::drawn
