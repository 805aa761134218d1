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

void TFont::Changed() {
  if (onChange_) onChange_();
}

}  // namespace vcl
