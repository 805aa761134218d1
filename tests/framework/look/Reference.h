#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LookCamera.h"

namespace fwtest {

// A reference picture of a window's look, kept as an XPM (so that it opens as a picture): one
// character a pixel. Two characters are not colours: '~' marks the pixels inside the measured
// box of a run of text, where any pixel is right (fonts draw differently), and 'P' those of a
// picture the test shows, which it checks against the picture itself.
class Reference {
 public:
  static constexpr char Text = '~';
  static constexpr char Picture = 'P';

  // Reads Path; throws std::runtime_error with the reason when it cannot.
  static Reference Read(const std::string& Path);
  // Makes one from a shot: text boxes as '~', Picture(x, y) true where the test's picture is.
  static Reference Make(const Shot& Taken, const std::function<bool(int X, int Y)>& IsPicture);
  void Write(const std::string& Path, const std::string& Name) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  char Code(int X, int Y) const { return rows_[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)]; }
  std::uint32_t Colour(char Code) const;
  // How many pixels the text marks cover.
  int TextPixels() const;

  // What differs between Taken (its part at Left, Top of the reference's size) and this: one
  // line per differing pixel, up to Limit, plus a count. PictureAt gives the picture's colour.
  std::vector<std::string> Differences(const Shot& Taken, int Left, int Top,
                                       const std::function<std::uint32_t(int X, int Y)>& PictureAt,
                                       std::size_t Limit = 20) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::pair<char, std::uint32_t>> colours_;
  std::vector<std::string> rows_;
};

}  // namespace fwtest
