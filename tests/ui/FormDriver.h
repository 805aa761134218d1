#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CurrentDirectory.h"
#include "TempDir.h"
#include "WindowDriver.h"
#include "framework/TApplicationScope.h"
#include "framework/TControl.h"
#include "framework/TKey.h"
#include "framework/Windows.h"

namespace uitest {

// One sample per pixel, in file order; Sample(x, y) gives the 16-bit value.
std::vector<std::uint8_t> SampleFile(const std::function<std::uint16_t(int X, int Y)>& Sample);

// The colours the decoder makes of a sample file, row-major.
std::vector<COLORREF> DecodedColours(const std::vector<std::uint8_t>& File);

// The colours of the main window's picture (Image1's bitmap), row-major.
std::vector<COLORREF> PictureColours();

// Runs the viewer's main window the way start-up does, in a fresh temp folder made the
// current directory, and feeds it input through the backend's window driver.
class FormDriver {
 public:
  FormDriver();
  ~FormDriver();
  FormDriver(const FormDriver&) = delete;
  FormDriver& operator=(const FormDriver&) = delete;

  // Writes (or replaces) 1.ima in the current folder.
  void WriteSampleFile(const std::vector<std::uint8_t>& Bytes) const;
  void RemoveSampleFile() const;

  // Handles events until Done() holds, waiting for more as needed; false after a generous bound.
  bool PumpUntil(const std::function<bool()>& Done);
  // Handles what is pending and lets every repaint reach the screen.
  void Flush();

  // One key press and release.
  void PressKey(vcl::TKey Key);
  // The same press, handled but not yet flushed to the screen.
  void SendKey(vcl::TKey Key);
  // A real mouse click at the middle of Button1; returns once the click was handled.
  void ClickButton();
  // Holds Space on the real keyboard for Time, with the auto-repeat on, then releases it and
  // handles what follows. Returns how many presses the window system delivered.
  int HoldSpace(std::chrono::milliseconds Time);
  int Clicks() const { return clicks_; }

  // What the form's window shows at client coordinates, as colour values.
  std::vector<COLORREF> Screen(int X, int Y, int W, int H);
  // The client position of Control's top-left corner inside the form.
  static void ClientOrigin(const vcl::TControl& Control, int& X, int& Y);

 private:
  testsupport::TempDir folder_;
  testsupport::CurrentDirectory inFolder_{folder_.Path()};
  std::unique_ptr<vcl::TApplicationScope> app_;
  std::optional<fwtest::WindowDriver> window_;
  int clicks_ = 0;
};

}  // namespace uitest
