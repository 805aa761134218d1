#include "framework/DpiScaling.h"

#include "framework/TFont.h"
#include "framework/TWinControl.h"
#include "framework/backend/Platform.h"

namespace vcl::detail {

int MulDivRounded(int A, int B, int C) {
  const long long product = static_cast<long long>(A) * B;
  const long long half = (C > 0 ? C : -C) / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / C);
}

void ScaleControls(TWinControl& Parent, int M, int D) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* child = Parent.Controls(i);
    child->SetBounds(MulDivRounded(child->Left(), M, D), MulDivRounded(child->Top(), M, D),
                     MulDivRounded(child->Width(), M, D), MulDivRounded(child->Height(), M, D));
    if (auto* win = dynamic_cast<TWinControl*>(child)) ScaleControls(*win, M, D);
  }
}

int ScaleFont(TFont& Font, int TextHeight, int FromPixelsPerInch, int ToPixelsPerInch) {
  const int oldMeasure = backend::MeasureTextHeight(Font);
  Font.SetHeight(MulDivRounded(Font.Height(), ToPixelsPerInch, FromPixelsPerInch));
  const int newMeasure = backend::MeasureTextHeight(Font);
  return oldMeasure > 0 ? MulDivRounded(TextHeight, newMeasure, oldMeasure)
                        : MulDivRounded(TextHeight, ToPixelsPerInch, FromPixelsPerInch);
}

}  // namespace vcl::detail
