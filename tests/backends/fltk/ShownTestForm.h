#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "GuiDriver.h"
#include "TestForm.h"
#include "framework/TApplicationScope.h"

class Fl_Window;

namespace vcl {
class TBitmap;
}

// A shown viewer-like form as the application's main form, with its window at hand.
class ShownTestForm : public testing::Test {
 protected:
  ShownTestForm();
  ~ShownTestForm() override;

  Fl_Window& Window() const { return fwtest::WindowOf(*form_); }
  // Assigns a W x H picture whose pixel (x, y) has the colour Colour(x, y).
  void AssignPicture(int W, int H);
  // The picture's colour at (x, y) as the screen shows it (0xRRGGBB).
  static std::uint32_t Colour(int X, int Y);

  vcl::TApplicationScope app_;
  TTestForm* form_ = nullptr;
};
