#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/backend/Backend.h"
#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl {
class BitmapImage;
}

namespace fwtest {

class ObservedBackend;

// A run of text or a picture one of a surface's paints put on it.
struct DrawnText {
  vcl::backend::Rect Box;  // its measured box: the ascent's top to the descent's foot
  std::string Text;
};
struct DrawnImage {
  vcl::backend::Rect Box;
  const vcl::BitmapImage* Image;  // valid while the surface lives and does not repaint it
};

// One surface of the backend under test, as the tests see it: what the core asked of it, what
// its paints drew (the text and pictures at their places), and a way to hand it events as its
// window would.
class ObservedSurface : public vcl::backend::SurfaceWindow, public vcl::backend::SurfaceEvents {
 public:
  ObservedSurface(ObservedBackend& Owner, const vcl::backend::SurfaceSpec& Spec,
                  vcl::backend::SurfaceEvents& Core);
  ~ObservedSurface() override;

  // Which surface of the run this is: a new one may live where an old one did.
  std::uint64_t Serial() const { return serial_; }
  const vcl::backend::SurfaceSpec& Spec() const { return spec_; }
  vcl::backend::SurfaceWindow& Inner() const { return *inner_; }
  vcl::backend::SurfaceEvents& Core() const { return core_; }
  const std::string& Caption() const { return caption_; }
  bool Painted() const { return painted_; }
  const std::vector<DrawnText>& Texts() const { return texts_; }
  const std::vector<DrawnImage>& Images() const { return images_; }
  // How many key downs the window delivered, each auto-repeat included.
  int KeyDowns() const { return keyDowns_; }

  // The window.
  void Show(vcl::ShowState State) override;
  void Hide() override;
  bool Shown() const override;
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  void Place(const vcl::backend::Rect& Client) override;
  void Invalidate(const vcl::backend::Rect& Area) override;
  void Activate() override;
  vcl::backend::Rect WorkArea() const override;
  int PixelsPerInch() const override;
  double DeviceScale() const override;

  // Its events, passed on to the core; the paints are watched on their way.
  void Paint(vcl::backend::GraphicsDriver& Graphics, const vcl::backend::Rect& Area) override;
  void Resized(int Width, int Height) override;
  void Moved(vcl::backend::Point ClientOrigin) override;
  void ScaleChanged(int PixelsPerInch, double DeviceScale) override;
  void FocusChanged(bool Focused) override;
  bool KeyDown(vcl::TKey Key, vcl::TShiftState Shift) override;
  bool KeyUp(vcl::TKey Key, vcl::TShiftState Shift) override;
  void PointerMoved(vcl::backend::Point At) override;
  void PointerPressed(vcl::backend::Point At, vcl::backend::MouseButton Button) override;
  void PointerReleased(vcl::backend::Point At, vcl::backend::MouseButton Button) override;
  void CloseRequested() override;
  void Dismissed() override;

 private:
  ObservedBackend& owner_;
  std::uint64_t serial_;
  vcl::backend::SurfaceSpec spec_;
  vcl::backend::SurfaceEvents& core_;
  std::string caption_;
  bool painted_ = false;
  int keyDowns_ = 0;
  std::vector<DrawnText> texts_;
  std::vector<DrawnImage> images_;
  std::unique_ptr<vcl::backend::SurfaceWindow> inner_;  // last: it reports to this object
};

// The backend the tests run on, wrapped so that they can watch its surfaces: it passes every
// call on, hands each surface its ObservedSurface, and runs OnWait before each wait of the
// loop, as the program's user would act while it waits.
class ObservedBackend : public vcl::backend::Backend {
 public:
  explicit ObservedBackend(std::unique_ptr<vcl::backend::Backend> Inner);
  ~ObservedBackend() override;

  // The installed backend when it is one of these, else null.
  static ObservedBackend* Installed();
  vcl::backend::Backend& Inner() const { return *inner_; }
  const std::vector<ObservedSurface*>& Surfaces() const { return surfaces_; }
  // The newest shown surface of a role, or null.
  ObservedSurface* Shown(vcl::backend::SurfaceRole Role) const;
  // The observed surface a core's window hands its events to.
  static ObservedSurface* Of(const vcl::backend::SurfaceWindow& Window);

  bool CanPlaceWindows() const override;
  bool CanStartMinimized() const override;
  bool HasNativeControls() const override;
  int LaunchShowState() const override;
  void SetDefaultIcon(const vcl::backend::IconImage& Icon) override;
  void WaitForEvents() override;
  void ProcessEvents() override;
  void ReleaseMouseCapture() override;
  TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) override;
  void StopTimer(TimerId Id) override;
  vcl::backend::TextExtent MeasureText(const vcl::backend::FontSpec& Font,
                                       std::string_view Utf8) override;
  vcl::backend::Rect ScreenArea() const override;
  std::unique_ptr<vcl::backend::FormView> CreateFormView(vcl::TForm& Form) override;
  std::unique_ptr<vcl::backend::ScrollingView> CreateScrollBoxView(vcl::TScrollBox& Box) override;
  std::unique_ptr<vcl::backend::ControlView> CreateImageView(vcl::TImage& Image) override;
  std::unique_ptr<vcl::backend::ButtonView> CreateButtonView(vcl::TButton& Button) override;
  std::unique_ptr<vcl::backend::SurfaceWindow> CreateSurface(
      const vcl::backend::SurfaceSpec& Spec, vcl::backend::SurfaceEvents& Events) override;
  bool ShowNativeErrorBox(vcl::backend::FormView* Owner, const std::string& Caption,
                          const std::string& Text) override;

  // Runs instead of each wait of the loop while set; it may close a box or hand a window events.
  std::function<void()> onWait;
  // Sees each key press a surface reports, auto-repeats included.
  std::function<void(vcl::TKey)> onKeyDown;

  // For the surfaces.
  void Forget(ObservedSurface& Gone);

 private:
  std::unique_ptr<vcl::backend::Backend> inner_;
  std::vector<ObservedSurface*> surfaces_;
};

// Hands a box shown and painted since the last look to the error box watcher (ErrorBoxWatch.h);
// the backend runs it before each wait. Whether it did.
bool WatchForErrorBoxes();

}  // namespace fwtest
