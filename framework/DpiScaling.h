#pragma once

namespace vcl {

class TFont;
class TWinControl;

namespace detail {

// A * B / C rounded half away from zero, so a control left or above the origin scales like
// its mirror image.
int MulDivRounded(int A, int B, int C);

// Scales the bounds of Parent's controls, and of theirs, by M / D.
void ScaleControls(TWinControl& Parent, int M, int D);

// Font's height for a screen of ToPixelsPerInch instead of FromPixelsPerInch; returns the
// new text height. Our face is not the stored one, so the stored text height moves by what
// ours does, measured before and after.
int ScaleFont(TFont& Font, int TextHeight, int FromPixelsPerInch, int ToPixelsPerInch);

}  // namespace detail
}  // namespace vcl
