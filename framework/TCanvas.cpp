#include "framework/TCanvas.h"

#include "framework/backend/fltk/DeviceContext.h"

namespace vcl {

TCanvas::TCanvas(TBitmap* Owner) : bitmap_(Owner), dc_(std::make_unique<HDC__>(HDC__{Owner})) {}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  return dc_.get();
}

}  // namespace vcl
