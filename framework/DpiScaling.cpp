/*
 * Rescales a font and its text height for another resolution, using measurements of the font in
 * use where the platform can give them.
 */
#include "framework/DpiScaling.h"

#include "framework/TFont.h"
#include "framework/backend/Backend.h"

namespace vcl::detail {

int MulDivRounded(int A, int B, int C) {
  const long long product = static_cast<long long>(A) * B;
  // Half the divisor is added away from zero before the truncating division: 5 * 3 / 2 gives 8 and
  // -5 * 3 / 2 gives -8. C must not be 0.
  const long long half = (C > 0 ? C : -C) / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / C);
}

int MeasureTextHeight(const TFont& Font) {
  return backend::Current().MeasureText(Font.Spec(), "").Height();
}

int ScaleFont(TFont& Font, int DesignFontHeight, int DesignTextHeight, int FromPixelsPerInch,
              int ToPixelsPerInch) {
  Font.SetHeight(DesignFontHeight);
  const int designMeasure = MeasureTextHeight(Font);
  Font.SetHeight(MulDivRounded(DesignFontHeight, ToPixelsPerInch, FromPixelsPerInch));
  const int newMeasure = MeasureTextHeight(Font);
  // A design height of 13 with measures 15 and 19 becomes 16.
  return designMeasure > 0 ? MulDivRounded(DesignTextHeight, newMeasure, designMeasure)
                           : MulDivRounded(DesignTextHeight, ToPixelsPerInch, FromPixelsPerInch);
}

}  // namespace vcl::detail
