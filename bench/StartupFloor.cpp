// The least any X client must do to come up as imaview does: open the display, open an 8-point
// sans through Xft (fontconfig's start-up comes with it), create and map a 347 x 256 window and
// draw "Button1" on every expose, where imaview's Button1 shows it. No toolkit: the start-up
// benchmarks compare imaview with it in the same run.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <memory>
#include <string_view>

namespace {

constexpr unsigned WindowWidthPx = 347;
constexpr unsigned WindowHeightPx = 256;
constexpr double FontSizePt = 8.0;
// Unit1.dfm's Button1, where the caption is centred.
constexpr int ButtonLeftPx = 216;
constexpr int ButtonTopPx = 24;
constexpr int ButtonWidthPx = 75;
constexpr int ButtonHeightPx = 25;
constexpr unsigned long FacePixel = 0xD4D0C8;  // clBtnFace on a 24-bit TrueColor screen
constexpr std::string_view Caption = "Button1";

struct DisplayCloser {
  void operator()(Display* D) const { XCloseDisplay(D); }
};

struct FontCloser {
  Display* display;
  void operator()(XftFont* F) const { XftFontClose(display, F); }
};

}  // namespace

int main() {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (display == nullptr) return 1;
  Display* d = display.get();
  const int screen = DefaultScreen(d);
  const std::unique_ptr<XftFont, FontCloser> font(
      XftFontOpen(d, screen, XFT_FAMILY, XftTypeString, "sans", XFT_SIZE, XftTypeDouble, FontSizePt,
                  nullptr),
      FontCloser{d});
  if (font == nullptr) return 1;

  const Window window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, WindowWidthPx,
                                            WindowHeightPx, 0, 0, FacePixel);
  XSelectInput(d, window, ExposureMask);
  XMapWindow(d, window);

  Visual* visual = DefaultVisual(d, screen);
  const Colormap colormap = DefaultColormap(d, screen);
  const std::unique_ptr<XftDraw, void (*)(XftDraw*)> draw(
      XftDrawCreate(d, window, visual, colormap), XftDrawDestroy);
  const XRenderColor blackRender{0, 0, 0, 0xFFFF};
  XftColor black;
  XftColorAllocValue(d, visual, colormap, &blackRender, &black);

  XGlyphInfo extents;
  XftTextExtentsUtf8(d, font.get(), reinterpret_cast<const FcChar8*>(Caption.data()),
                     static_cast<int>(Caption.size()), &extents);
  const int x = ButtonLeftPx + (ButtonWidthPx - extents.xOff) / 2;
  const int y = ButtonTopPx + (ButtonHeightPx + font->ascent - font->descent) / 2;

  // Runs until it is killed, as the benchmark ends it.
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XftDrawStringUtf8(draw.get(), &black, font.get(), x, y,
                        reinterpret_cast<const FcChar8*>(Caption.data()),
                        static_cast<int>(Caption.size()));
      XFlush(d);
    }
  }
}
