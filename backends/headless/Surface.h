#pragma once

#include <cstdint>
#include <vector>

#include "backends/headless/MetricText.h"
#include "framework/backend/Damage.h"
#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl::headless {

class Backend;

// A window of the headless backend: the client area's pixels in memory, which the core paints
// when the backend flushes, and the events a test hands it.
class Surface : public backend::SurfaceWindow {
 public:
  Surface(Backend& Owner, const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events);
  ~Surface() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetCaption(const std::string& Caption) override { caption_ = Caption; }
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  void Place(const backend::Rect& Client) override;
  void Invalidate(const backend::Rect& Area) override;
  void Activate() override;
  backend::Rect WorkArea() const override;
  int PixelsPerInch() const override;
  double DeviceScale() const override;

  // What a test reads.
  backend::SurfaceRole Role() const { return spec_.Role; }
  Surface* Parent() const;
  const backend::Rect& Client() const { return client_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Title() const { return title_; }
  const std::string& Id() const { return id_; }
  const std::vector<ShowState>& Shows() const { return shows_; }
  // The client area's pixels (0x00RRGGBB, rows of Client().w) as last painted, and the text
  // runs on them.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  std::uint32_t PixelAt(int X, int Y) const;
  const std::vector<TextRun>& Texts() const { return texts_; }

  // What a test does, as a user or the window system would.
  void Press(backend::Point At, backend::MouseButton Button = backend::MouseButton::Left);
  void MoveTo(backend::Point At);
  void Release(backend::Point At, backend::MouseButton Button = backend::MouseButton::Left);
  void Click(backend::Point At, backend::MouseButton Button = backend::MouseButton::Left);
  bool KeyDown(TKey Key, TShiftState Shift = {});
  bool KeyUp(TKey Key, TShiftState Shift = {});
  void Key(TKey Key, TShiftState Shift = {});
  void RequestClose();
  void Resize(int Width, int Height);
  void Rescale(int PixelsPerInch, double DeviceScale);
  void Focus(bool Focused);

  // Paints what waits to be painted.
  void Paint();

 private:
  Backend& owner_;
  backend::SurfaceSpec spec_;
  backend::SurfaceEvents& events_;
  backend::Rect client_;
  std::string caption_;
  std::string title_;
  std::string id_;
  bool shown_ = false;
  std::vector<ShowState> shows_;
  std::vector<std::uint32_t> pixels_;
  std::vector<TextRun> texts_;
  backend::Damage damage_;
  int pixelsPerInch_;
  double deviceScale_;
};

}  // namespace vcl::headless
