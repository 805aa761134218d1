// The text renderer's widths, ascent, descent and ink against Xft's for the sans face as the
// program drew it through Xft, so that layouts computed from them, and the look tests' boxes of
// text, stay where they were.
#include <gtest/gtest.h>

// After gtest: X11's macros (None, Bool) clash with its names.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "backends/linux/TextRenderer.h"

namespace {

using vcl::linuxui::FirstPrintableAscii;
using vcl::linuxui::FontStyle;
using vcl::linuxui::LastPrintableAscii;
using vcl::linuxui::TextRenderer;

struct CloseDisplay {
  void operator()(Display* Connection) const { XCloseDisplay(Connection); }
};

// The family, Xft's medium or bold weight, the slant, the pixel size and the encoding, matched
// and opened by Xft.
XftFont* OpenWithXft(Display* Connection, const FontStyle& Style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, XFT_FAMILY, reinterpret_cast<const FcChar8*>("sans"));
  FcPatternAddInteger(pattern, XFT_WEIGHT, Style.Bold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM);
  FcPatternAddInteger(pattern, XFT_SLANT, Style.Italic ? XFT_SLANT_ITALIC : XFT_SLANT_ROMAN);
  FcPatternAddDouble(pattern, XFT_PIXEL_SIZE, Style.PixelSize);
  FcPatternAddString(pattern, XFT_ENCODING, reinterpret_cast<const FcChar8*>("iso10646-1"));
  FcResult result;
  FcPattern* match = XftFontMatch(Connection, DefaultScreen(Connection), pattern, &result);
  FcPatternDestroy(pattern);
  return match != nullptr ? XftFontOpenPattern(Connection, match) : nullptr;
}

class XftMetrics : public testing::TestWithParam<FontStyle> {
 protected:
  // One connection for the suite: Xft keeps per-display state that a reopened display at the
  // same address confuses.
  static void SetUpTestSuite() { Connection.reset(XOpenDisplay(nullptr)); }
  static void TearDownTestSuite() { Connection.reset(); }

  void SetUp() override {
    ASSERT_NE(Connection, nullptr);
    Font = OpenWithXft(Connection.get(), GetParam());
    ASSERT_NE(Font, nullptr);
  }
  void TearDown() override {
    if (Font != nullptr) XftFontClose(Connection.get(), Font);
  }

  XGlyphInfo XftExtents(const std::string& Utf8) {
    XGlyphInfo info{};
    XftTextExtentsUtf8(Connection.get(), Font, reinterpret_cast<const FcChar8*>(Utf8.data()),
                       static_cast<int>(Utf8.size()), &info);
    return info;
  }
  int XftWidth(const std::string& Utf8) { return XftExtents(Utf8).xOff; }

  // The ink as Xft has it: x left of the pen, and width from there.
  void ExpectXftInk(const std::string& Utf8) {
    const XGlyphInfo info = XftExtents(Utf8);
    const auto extent = Text.Measure(GetParam(), Utf8);
    EXPECT_EQ(extent.InkLeft, info.x) << Utf8;
    EXPECT_EQ(extent.InkLeft + extent.Width + extent.InkRight, info.width) << Utf8;
  }

  static inline std::unique_ptr<Display, CloseDisplay> Connection;
  XftFont* Font = nullptr;
  TextRenderer Text;
};

TEST_P(XftMetrics, AsciiAdvancesAndLineExtentAreXfts) {
  const auto metrics = Text.MeasureAscii(GetParam());
  EXPECT_EQ(metrics.Ascent, Font->ascent);
  EXPECT_EQ(metrics.Descent, Font->descent);
  std::string all;
  for (char32_t c = FirstPrintableAscii; c <= LastPrintableAscii; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(metrics.Advances[c - FirstPrintableAscii], XftWidth(one)) << "'" << one << "'";
    all += one;
  }
  const auto extent = Text.Measure(GetParam(), all);
  EXPECT_EQ(extent.Width, XftWidth(all));
  EXPECT_EQ(extent.Ascent, Font->ascent);
  EXPECT_EQ(extent.Descent, Font->descent);
}

TEST_P(XftMetrics, Utf8WidthsAreXfts) {
  for (const std::string text :
       {"Cannot open file 1.ima.", "1.ima holds 17 bytes; a 256 x 256 picture needs 131072.",
        "Größe ändern — ½ × 3 €", "Ωμέγα · Кириллица", "\u4E2D\u6587",  // no CJK: boxes
        "", "Button1"}) {
    EXPECT_EQ(Text.Measure(GetParam(), text).Width, XftWidth(text)) << text;
  }
}

// The ink of every printable character alone, and of runs that start and end on overhanging,
// blank, missing and slanted glyphs.
TEST_P(XftMetrics, InkExtentsAreXfts) {
  for (char32_t c = FirstPrintableAscii; c <= LastPrintableAscii; ++c) {
    ExpectXftInk(std::string(1, static_cast<char>(c)));
  }
  for (const std::string text :
       {"Button1", "jump fly", " leading and trailing ", "Wg\u00C4\u20AC|", "f", "(j)",
        "Cannot open file 1.ima.", "\u4E2D\u6587", "Größe ändern", ""}) {
    ExpectXftInk(text);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, XftMetrics,
                         testing::Values(FontStyle{11}, FontStyle{14}, FontStyle{16}, FontStyle{17},
                                         FontStyle{22}, FontStyle{11, true}, FontStyle{14, true},
                                         FontStyle{16, true}, FontStyle{17, true},
                                         FontStyle{22, true}, FontStyle{14, false, true},
                                         FontStyle{14, true, true}),
                         [](const testing::TestParamInfo<FontStyle>& Info) {
                           return std::to_string(Info.param.PixelSize) + "px" +
                                  (Info.param.Bold ? "Bold" : "") +
                                  (Info.param.Italic ? "Italic" : "");
                         });

}  // namespace
