#pragma once

#include <functional>
#include <set>
#include <string>

#include "framework/TColor.h"
#include "framework/backend/FontSpec.h"

namespace vcl {

using TFontCharset = int;
// <windows.h> defines these two as macros with the same values.
#ifndef DEFAULT_CHARSET
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
#endif

// Style names: fsBold, fsItalic, fsUnderline, fsStrikeOut.
using TFontStyles = std::set<std::string>;

// A font description. Height < 0 is the character height in pixels, > 0 the cell height.
class TFont {
 public:
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  int Height() const { return height_; }
  void SetHeight(int Value);
  const std::string& Name() const { return name_; }
  void SetName(const std::string& Value);
  const TFontStyles& Style() const { return style_; }
  void SetStyle(const TFontStyles& Value);

  // Framework internals: what the platform draws text in for this font.
  backend::FontSpec Spec() const;

  // Called after any change.
  void SetOnChange(std::function<void()> Handler) { onChange_ = std::move(Handler); }

 private:
  void Changed();

  TFontCharset charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  int height_ = -11;
  std::string name_ = "MS Sans Serif";
  TFontStyles style_;
  std::function<void()> onChange_;
};

}  // namespace vcl
