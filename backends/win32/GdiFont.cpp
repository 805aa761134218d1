#include "backends/win32/GdiFont.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/TFont.h"
#include "backends/win32/WideText.h"
#include "runtime/Exception.h"

namespace vcl::win32 {

GdiFont::GdiFont(const FontSpec& Spec) {
  LOGFONTW description{};
  description.lfHeight = Spec.Height;
  description.lfWeight = Spec.Bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = Spec.Italic ? TRUE : FALSE;
  description.lfUnderline = Spec.Underline ? TRUE : FALSE;
  description.lfStrikeOut = Spec.StrikeOut ? TRUE : FALSE;
  description.lfCharSet = static_cast<BYTE>(Spec.Charset);
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH;
  const std::wstring face = Widen(Spec.Name);
  lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&description));
  if (!font_) throw runtime::Exception("Out of system resources");
}

int GdiFont::TextHeight() const {
  const ScreenDc screen;
  const SelectedObject selected(screen.Get(), font_.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  return metrics.tmHeight;
}

FontSpec SpecOf(const TFont& Font) {
  const auto has = [&](const char* Style) { return Font.Style().count(Style) != 0; };
  return {Font.Name(),     Font.Height(),      Font.Charset(),    has("fsBold"),
          has("fsItalic"), has("fsUnderline"), has("fsStrikeOut")};
}

HFONT SharedFont(const TFont& Font) {
  static std::vector<std::pair<FontSpec, std::unique_ptr<GdiFont>>> fonts;
  const FontSpec spec = SpecOf(Font);
  for (const auto& [made, font] : fonts) {
    if (made == spec) return font->Handle();
  }
  fonts.emplace_back(spec, std::make_unique<GdiFont>(spec));
  return fonts.back().second->Handle();
}

int ScreenPixelsPerInch() {
  const ScreenDc screen;
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

}  // namespace vcl::win32
