/*
 * Builds GDI fonts from the framework's descriptions, measures text with them and shares one font
 * per description. Measuring borrows the screen's device context, so it needs no window.
 */
#include "backends/win32/GdiFont.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/win32/WideText.h"
#include "runtime/Exception.h"

namespace vcl::win32 {

GdiFont::GdiFont(const backend::FontSpec& Spec) {
  LOGFONTW description{};
  description.lfHeight = -Spec.PixelSize;  // the characters' height, without the leading
  description.lfWeight = Spec.Bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = Spec.Italic ? TRUE : FALSE;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH;
  const std::wstring face = Widen(Spec.Face);
  // Cuts a longer face name to 31 characters and the terminating null.
  lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&description));
  if (!font_) throw runtime::Exception("Out of system resources");
}

backend::TextExtent GdiFont::Measure(std::string_view Utf8) const {
  const ScreenDc screen;
  // Declared after the screen context, so the old font is selected back before the context is
  // released.
  const SelectedObject selected(screen.Get(), font_.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  SIZE size{};
  // Empty text keeps width 0 but still gets the font's ascent and descent.
  if (!Utf8.empty()) {
    const std::wstring text = Widen(Utf8);
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  return {static_cast<int>(size.cx), static_cast<int>(metrics.tmAscent),
          static_cast<int>(metrics.tmDescent)};
}

const GdiFont& SharedFont(const backend::FontSpec& Spec) {
  // The fonts are held by pointer, so references handed out earlier stay valid when the vector
  // grows.
  static std::vector<std::pair<backend::FontSpec, std::unique_ptr<GdiFont>>> fonts;
  for (const auto& [made, font] : fonts) {
    if (made == Spec) return *font;
  }
  auto font = std::make_unique<GdiFont>(Spec);
  fonts.emplace_back(Spec, std::move(font));
  return *fonts.back().second;
}

}  // namespace vcl::win32
