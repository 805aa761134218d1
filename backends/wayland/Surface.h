#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backends/wayland/Handles.h"
#include "backends/wayland/Role.h"
#include "backends/wayland/ShmBuffer.h"
#include "framework/backend/Damage.h"
#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl::wayland {

class Backend;

// A window of the core as a wl_surface: a form's or a dialog's xdg toplevel, or a menu's
// xdg_popup. The core works in device pixels; the compositor in logical ones, the buffer's
// pixels being one device pixel each: through wp_fractional_scale_v1 and a viewport where the
// compositor offers them, else at the integer scale of its outputs (wl_surface.set_buffer_scale).
// A form's logical size is one whose device size is whole, so that the buffer is exactly the
// viewport's destination times the scale and the compositor has nothing to resample.
// Drawn in wl_shm buffers that take turns (two, a third while the compositor holds both), one
// frame at a time, never in one the compositor still holds.
class Surface : public backend::SurfaceWindow, private RoleEvents {
 public:
  Surface(Backend& Owner, const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events);
  ~Surface() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return role_ != nullptr; }
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  void Place(const backend::Rect& Client) override;
  void Invalidate(const backend::Rect& Area) override;
  void Activate() override;
  int PixelsPerInch() const override;
  double DeviceScale() const override { return scale120_ / 120.0; }

  // For the backend and the seat.
  wl_surface* Proxy() const { return surface_.get(); }
  backend::SurfaceEvents& Events() const { return events_; }
  backend::SurfaceRole Kind() const { return spec_.Role; }
  Surface* Parent() const;
  // A surface-local point (logical) in device pixels; a popup's corner in its parent's.
  backend::Point ToDevice(double X, double Y) const;
  backend::Point Origin() const { return origin_; }
  int CursorScale() const { return (scale120_ + 119) / 120; }
  // An output's scale changed.
  void OutputsChanged();
  // Whether a frame is with the compositor: the next waits for its callback.
  bool Drawing() const { return frame_ != nullptr; }
  // Whether something waits to be drawn or told.
  bool Waiting() const { return !damage_.Empty() || resizeUntold_ || ackUncommitted_; }
  // Draws what waits, when a buffer is free and the compositor wants a frame.
  void PaintIfDue();

 private:
  Size Configured(Size Suggested) override;
  void CloseRequested() override { events_.CloseRequested(); }
  void PopupPlaced(int X, int Y) override;
  void Dismissed() override { events_.Dismissed(); }

  void SetScale(int Scale120);
  // Takes a device size, made whole in logical pixels (a form's exact, see LogicalStep); false
  // when no buffer could hold it, and the size stays.
  bool TakeSize(std::int64_t Width, std::int64_t Height);
  // The device size for the compositor's: the largest exact one not above it.
  std::int64_t Fit(int Assigned) const;
  bool HasAssigned() const { return assigned_.Width > 0 && assigned_.Height > 0; }
  // The logical lengths whose device length is whole at the scale are its multiples.
  int LogicalStep() const;
  int ToLogical(std::int64_t Device) const;
  int FromLogical(std::int64_t Logical) const;
  ShmBuffer* FreeBuffer();
  // A buffer of the size could not be made: the window keeps the size last drawn.
  bool KeepDrawnSize(const char* Why);
  void Draw(ShmBuffer& Target);

  Backend& owner_;
  backend::SurfaceSpec spec_;
  backend::SurfaceEvents& events_;
  Handle<wl_surface> surface_;
  Handle<wp_viewport> viewport_;
  Handle<wp_fractional_scale_v1> fractional_;
  std::unique_ptr<Role> role_;
  Handle<wl_callback> frame_;
  std::array<std::unique_ptr<ShmBuffer>, 3> buffers_;
  ShmBuffer* front_ = nullptr;
  std::vector<wl_output*> outputs_;
  backend::Damage damage_;
  std::string caption_;
  std::string id_;
  int width_ = 1;  // device pixels
  int height_ = 1;
  int scale120_;
  backend::Point origin_;
  Size assigned_;  // the size the compositor gave the form, logical; 0 for none
  bool configured_ = false;
  bool resizeUntold_ = false;  // the core has yet to hear of a size it did not ask for
  bool ackUncommitted_ = false;  // a configure acknowledged, no commit since
};

}  // namespace vcl::wayland
