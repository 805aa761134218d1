#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/backend/FontSpec.h"
#include "framework/backend/Geometry.h"

namespace vcl {
class TButton;
class TForm;
class TImage;
class TScrollBox;
}  // namespace vcl

namespace vcl::backend {

class ButtonView;
class ControlView;
class FormView;
class ScrollingView;
class SurfaceEvents;
class SurfaceWindow;
struct IconImage;
struct SurfaceSpec;

// The platform under the framework: one object, made when the program starts (the entry picks
// it) and installed with a BackendScope. Its base does what a platform without a feature
// does, so a backend writes only what its platform has:
// - a surface backend gives windows, their events and drawing primitives (CreateSurface); the
//   core draws every control and box in them with the classic look;
// - a backend with the platform's own controls overrides the view factories and the box.
class Backend {
 public:
  Backend() = default;
  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // What the platform can do. A window test that needs more is skipped by these names.
  virtual bool CanPlaceWindows() const { return true; }    // read and set where a window is
  virtual bool CanStartMinimized() const { return true; }  // show a window minimised at once
  virtual bool HasNativeControls() const { return false; }  // buttons, bars and box of its own

  // The show state the process was launched with (SW_SHOWDEFAULT where none is given).
  virtual int LaunchShowState() const;
  // The program's icon, for every window it shows.
  virtual void SetDefaultIcon(const IconImage& Icon);

  // Waits for at least one event and handles what is pending; handles the pending ones only.
  virtual void WaitForEvents() = 0;
  virtual void ProcessEvents() = 0;
  // After an error: nothing may keep holding the mouse.
  virtual void ReleaseMouseCapture() {}
  // One-shot timers on the event loop; stopping one that has run does nothing.
  using TimerId = std::uint64_t;
  virtual TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) = 0;
  virtual void StopTimer(TimerId Id) = 0;

  // A run of text in Font as this platform draws it.
  virtual TextExtent MeasureText(const FontSpec& Font, std::string_view Utf8) = 0;
  // The screen's usable area, for centring a box; empty where the platform does not say.
  virtual Rect ScreenArea() const { return {}; }

  // The views of the controls. These defaults draw them in the core on this backend's surfaces.
  virtual std::unique_ptr<FormView> CreateFormView(TForm& Form);
  virtual std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box);
  virtual std::unique_ptr<ControlView> CreateImageView(TImage& Image);
  virtual std::unique_ptr<ButtonView> CreateButtonView(TButton& Button);

  // A window for the core to draw in. The default refuses: only a surface backend has them.
  virtual std::unique_ptr<SurfaceWindow> CreateSurface(const SurfaceSpec& Spec,
                                                       SurfaceEvents& Events);

  // The platform's own modal message box, where it has one: a stop icon, Text and one OK
  // button, captioned Caption, over Owner (null when no form is shown). Returns once the user
  // has closed it. False: the core draws its own box.
  virtual bool ShowNativeErrorBox(FormView* Owner, const std::string& Caption,
                                  const std::string& Text);
};

// The backend the program runs on; throws when none is installed.
Backend& Current();

// Installs a backend for its own lifetime: the program's entry, a test.
class BackendScope {
 public:
  explicit BackendScope(std::unique_ptr<Backend> Installed);
  ~BackendScope();
  BackendScope(const BackendScope&) = delete;
  BackendScope& operator=(const BackendScope&) = delete;

  Backend& Get() const { return *installed_; }

 private:
  std::unique_ptr<Backend> installed_;
  Backend* previous_;
};

}  // namespace vcl::backend
