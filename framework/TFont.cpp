#include "framework/TFont.h"

namespace vcl {

void TFont::SetCharset(TFontCharset Value) {
  charset_ = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  color_ = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  height_ = Value;
  Changed();
}

void TFont::SetName(const std::string& Value) {
  name_ = Value;
  Changed();
}

void TFont::SetStyle(const TFontStyles& Value) {
  style_ = Value;
  Changed();
}

backend::FontSpec TFont::Spec() const {
  // Height < 0 is the characters' height; > 0 the cell's, taken as the same size here.
  const int size = height_ < 0 ? -height_ : height_;
  return {name_, size > 0 ? size : 1, style_.count("fsBold") != 0, style_.count("fsItalic") != 0};
}

void TFont::Changed() {
  if (onChange_) onChange_();
}

}  // namespace vcl
