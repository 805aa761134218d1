#pragma once

namespace vcl {

class TFont;

namespace detail {

// A * B / C rounded half away from zero, so a control left or above the origin scales like
// its mirror image.
int MulDivRounded(int A, int B, int C);

// Sets Font's height for a screen of ToPixelsPerInch, from the height it was designed with at
// FromPixelsPerInch, and returns the text height that goes with it. Our face is not the stored
// one, so the designed text height moves by what ours does, measured at both heights.
int ScaleFont(TFont& Font, int DesignFontHeight, int DesignTextHeight, int FromPixelsPerInch,
              int ToPixelsPerInch);

// The height of a line of text in Font (ascent + descent) on the platform; 0 when unknown.
int MeasureTextHeight(const TFont& Font);

}  // namespace detail
}  // namespace vcl
