#include "framework/backend/Platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/Windows.h"
#include "backends/fltk/ErrorBox.h"

namespace vcl::backend {
namespace {
#include "ui/MainIcon.xpm"
}  // namespace

namespace {

constexpr int IconDepth = 4;  // RGBA

// The icon's pixels as FLTK converts a pixmap (RGBA, transparent pixels in FL_GRAY), for an XPM
// of one character a pixel whose colours are all #RRGGBB or None; empty for any other. FLTK's
// own conversion parses each colour with XParseColor, which sets up Xlib's colour management
// with the server (three round trips and some 50 kB) before reading the digits.
std::vector<uchar> IconPixels(const char* const* Xpm, int& Width, int& Height) {
  int colours = 0;
  int charsPerPixel = 0;
  if (std::sscanf(Xpm[0], "%d %d %d %d", &Width, &Height, &colours, &charsPerPixel) != 4 ||
      charsPerPixel != 1 || Width <= 0 || Height <= 0) {
    return {};
  }
  uchar r = 0;
  uchar g = 0;
  uchar b = 0;
  Fl::get_color(FL_GRAY, r, g, b);
  std::array<std::array<uchar, IconDepth>, 256> table{};
  std::array<bool, 256> known{};
  for (int i = 1; i <= colours; ++i) {
    const auto key = static_cast<uchar>(Xpm[i][0]);
    const char* value = std::strstr(Xpm[i] + 1, "c ");
    if (value == nullptr) return {};
    value += 2;
    while (*value == ' ') ++value;
    if (std::strcmp(value, "None") == 0) {
      table[key] = {r, g, b, 0};
    } else if (value[0] == '#' && std::strlen(value) == 7) {
      const unsigned long rgb = std::strtoul(value + 1, nullptr, 16);
      table[key] = {static_cast<uchar>(rgb >> 16), static_cast<uchar>(rgb >> 8),
                    static_cast<uchar>(rgb), 255};
    } else {
      return {};
    }
    known[key] = true;
  }
  std::vector<uchar> pixels;
  pixels.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * IconDepth);
  for (int y = 0; y < Height; ++y) {
    const char* row = Xpm[1 + colours + y];
    for (int x = 0; x < Width; ++x) {
      const auto key = static_cast<uchar>(row[x]);
      if (!known[key]) return {};
      pixels.insert(pixels.end(), table[key].begin(), table[key].end());
    }
  }
  return pixels;
}

}  // namespace

void SetDefaultIcon() {
  int width = 0;
  int height = 0;
  const std::vector<uchar> pixels = IconPixels(MainIcon_xpm, width, height);
  if (pixels.empty()) {
    const Fl_Pixmap pixmap(MainIcon_xpm);
    const Fl_RGB_Image icon(&pixmap);
    Fl_Window::default_icon(&icon);  // copies the pixels
    return;
  }
  const Fl_RGB_Image icon(pixels.data(), width, height, IconDepth);
  Fl_Window::default_icon(&icon);
}

void WaitForEvents() {
  Fl::wait();
}

void ProcessEvents() {
  Fl::check();
}

bool AnyWindowShown() {
  // FLTK's wait returns at once when no window is left.
  return Fl::first_window() != nullptr;
}

void ReleaseMouseCapture() {
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

void ShowErrorBox(const std::string& Caption, const std::string& Text) {
  ErrorBox::Show(Caption, Text);
}

std::string RunningExecutablePath() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  // A binary replaced while running still has its name, with this suffix.
  constexpr std::string_view deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path;
}

int StartupShowState() {
  return SW_SHOWDEFAULT;  // Linux starts no process with a show state
}

}  // namespace vcl::backend
