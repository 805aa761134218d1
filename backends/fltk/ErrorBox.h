#pragma once

#include <string>

namespace vcl {

// The modal error box: a stop icon, the text and one OK button. Enter, Space, Escape, a click
// on OK or the frame's close button end it. While it is shown the other windows take no input;
// afterwards the window that was active and its focused widget get the focus back.
class ErrorBox {
 public:
  // Returns once the user has closed the box.
  static void Show(const std::string& Caption, const std::string& Text);

  // Layout, in pixels.
  static constexpr int Margin = 12;
  static constexpr int IconSize = 32;
  static constexpr int ButtonWidth = 75;
  static constexpr int ButtonHeight = 25;
  static constexpr int MaxTextWidth = 480;
  // The system's message font: 8-point sans at 96 dpi, as the form's own font.
  static constexpr int FontSize = 11;
};

}  // namespace vcl
