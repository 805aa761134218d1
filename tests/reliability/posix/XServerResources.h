#pragma once

#include <memory>
#include <ostream>

struct _XDisplay;
namespace vcl {
class TForm;
}

namespace reliability {

// What the X server holds for one client, by kind, as the X-Resource extension counts it.
struct XResourceCounts {
  int Windows = 0;
  int Pixmaps = 0;
  int Gcs = 0;
  int Pictures = 0;
  int Fonts = 0;
  int All = 0;  // every kind, these and the rest (cursors, colormaps, ...)
  bool operator==(const XResourceCounts&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const XResourceCounts& Counts);

// Asks the X server, over a connection of the test's own, what it holds for this program.
class XServerResources {
 public:
  // Whether the program runs on the X11 backend.
  static bool ProgramOnX11();

  // Throws when there is no display or it lacks the extension.
  XServerResources();

  // What the server holds for the program's connection, found by the window of Form.
  XResourceCounts Of(const vcl::TForm& Form) const;

 private:
  struct Closer {
    void operator()(_XDisplay* D) const;
  };
  std::unique_ptr<_XDisplay, Closer> display_;
};

}  // namespace reliability
