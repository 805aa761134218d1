#pragma once

namespace vcl {

class TControlScrollBar;
class TWinControl;

// Sets the two automatic scroll bars of Control from its visible children and the area they
// scroll in (InnerWidth x InnerHeight, bars included). A bar shows when the contents overflow;
// a shown bar takes room from the other direction and can make that bar needed too.
// VertBarWidth and HorzBarHeight are the platform's bar thicknesses, in pixels.
void UpdateAutoScrollBars(const TWinControl& Control, int InnerWidth, int InnerHeight,
                          int VertBarWidth, int HorzBarHeight, TControlScrollBar& Horz,
                          TControlScrollBar& Vert);

}  // namespace vcl
