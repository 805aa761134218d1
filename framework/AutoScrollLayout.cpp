/*
 * Measures how far the visible children reach, decides which bars are needed, then gives each bar
 * its range, its page and whether it is needed.
 */
#include "framework/AutoScrollLayout.h"

#include <algorithm>

#include "framework/TControlScrollBar.h"
#include "framework/TWinControl.h"

namespace vcl {

void UpdateAutoScrollBars(const TWinControl& Control, int InnerWidth, int InnerHeight,
                          int VertBarWidth, int HorzBarHeight, TControlScrollBar& Horz,
                          TControlScrollBar& Vert) {
  // Ranges count from the unscrolled origin: the children have been moved by the positions.
  int right = 0;
  int bottom = 0;
  for (int i = 0; i < Control.ControlCount(); ++i) {
    const TControl* child = Control.Controls(i);
    if (!child->Visible()) continue;
    // Adding the position undoes the scrolling: a child moved to Left -40 by position 40 counts
    // from 0 again.
    right = std::max(right, child->Left() + child->Width() + Horz.Position());
    bottom = std::max(bottom, child->Top() + child->Height() + Vert.Position());
  }
  bool needHorz = right > InnerWidth;
  bool needVert = bottom > InnerHeight;
  // With contents 300 wide and 500 high in a 300 x 400 area and bars of 16, the vertical bar
  // leaves 284 pixels, so the horizontal one is needed too.
  if (needVert && !needHorz) needHorz = right > InnerWidth - VertBarWidth;
  if (needHorz && !needVert) needVert = bottom > InnerHeight - HorzBarHeight;
  if (needVert && !needHorz) needHorz = right > InnerWidth - VertBarWidth;
  Horz.Update(right, std::max(0, InnerWidth - (needVert ? VertBarWidth : 0)), needHorz);
  Vert.Update(bottom, std::max(0, InnerHeight - (needHorz ? HorzBarHeight : 0)), needVert);
}

}  // namespace vcl
