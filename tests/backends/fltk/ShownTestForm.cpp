/*
 * Creates and shows the form and pumps before a test body starts, so its window can be read at
 * once, and fills the image with a computed pattern.
 */
#include "ShownTestForm.h"

#include "framework/TBitmap.h"
#include "framework/TPicture.h"

ShownTestForm::ShownTestForm() {
  vcl::Application->CreateForm(form_);
  form_->Show();
  fwtest::Pump();
}

ShownTestForm::~ShownTestForm() = default;

std::uint32_t ShownTestForm::Colour(int X, int Y) {
  // Red is x, green is y and blue their sum, each modulo 256: (100, 37) gives 0x642589.
  return (static_cast<std::uint32_t>(X & 0xFF) << 16) |
         (static_cast<std::uint32_t>(Y & 0xFF) << 8) | static_cast<std::uint32_t>((X + Y) & 0xFF);
}

void ShownTestForm::AssignPicture(int W, int H) {
  vcl::TBitmap bitmap;
  bitmap.SetWidth(W);
  bitmap.SetHeight(H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::uint32_t rgb = Colour(x, y);
      // COLORREF: red in the lowest byte.
      bitmap.SetPixel(x, y, ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
  }
  form_->Image1->Picture()->Assign(&bitmap);
}
