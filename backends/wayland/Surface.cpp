#include "backends/wayland/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "backends/wayland/XdgPopup.h"
#include "framework/backend/PixelGraphics.h"

namespace vcl::wayland {
namespace {

constexpr int ScaleDenominator = 120;  // wp_fractional_scale_v1's unit
constexpr int DesignPixelsPerInch = 96;
constexpr std::uint32_t Opaque = 0xFF000000;  // weston's screenshots read xrgb's alpha byte
constexpr double BytesPerGiB = 1024.0 * 1024.0 * 1024.0;

int ClampToInt(std::int64_t Value) {
  return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void CopyArea(const ShmBuffer& From, ShmBuffer& To, const backend::Rect& Area) {
  const backend::PixelBuffer from = From.Pixels();
  const backend::PixelBuffer to = To.Pixels();
  for (int y = Area.y; y < Area.Bottom(); ++y) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * from.Stride + Area.x;
    std::copy_n(from.Pixels + row, Area.w, to.Pixels + row);
  }
}

void MakeOpaque(ShmBuffer& Target, const backend::Rect& Area) {
  const backend::PixelBuffer pixels = Target.Pixels();
  const std::size_t width = static_cast<std::size_t>(Area.w);
  for (int y = Area.y; y < Area.Bottom(); ++y) {
    std::uint32_t* row = pixels.Pixels + static_cast<std::ptrdiff_t>(y) * pixels.Stride + Area.x;
    for (std::size_t x = 0; x < width; ++x) row[x] |= Opaque;
  }
}

}  // namespace

Surface::Surface(Backend& Owner, const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events)
    : owner_(Owner),
      spec_(Spec),
      events_(Events),
      surface_(wl_compositor_create_surface(Owner.Display().Compositor())),
      caption_(Spec.Caption),
      scale120_(Spec.Parent != nullptr ? static_cast<Surface*>(Spec.Parent)->scale120_
                                       : Owner.Display().LargestScale() * ScaleDenominator),
      origin_{Spec.Client.x, Spec.Client.y} {
  static constexpr wl_surface_listener listener{[](void* Data, wl_surface*, wl_output* Output) {
                                                  auto* self = static_cast<Surface*>(Data);
                                                  self->outputs_.push_back(Output);
                                                  self->OutputsChanged();
                                                },
                                                [](void* Data, wl_surface*, wl_output* Output) {
                                                  auto* self = static_cast<Surface*>(Data);
                                                  std::erase(self->outputs_, Output);
                                                  self->OutputsChanged();
                                                }};
  wl_surface_add_listener(surface_.get(), &listener, this);
  const Connection& display = Owner.Display();
  if (display.FractionalScale() != nullptr && display.Viewporter() != nullptr) {
    viewport_.reset(wp_viewporter_get_viewport(display.Viewporter(), surface_.get()));
    fractional_.reset(wp_fractional_scale_manager_v1_get_fractional_scale(display.FractionalScale(),
                                                                          surface_.get()));
    static constexpr wp_fractional_scale_v1_listener scaleListener{
        [](void* Data, wp_fractional_scale_v1*, std::uint32_t Scale120) {
          static_cast<Surface*>(Data)->SetScale(static_cast<int>(Scale120));
        }};
    wp_fractional_scale_v1_add_listener(fractional_.get(), &scaleListener, this);
  }
  TakeSize(Spec.Client.w, Spec.Client.h);
  owner_.Add(*this);
}

Surface::~Surface() {
  owner_.Forget(*this);
  // Gone from the screen now, not at the program's next wait, which may be far off.
  role_.reset();
  frame_.reset();
  fractional_.reset();
  viewport_.reset();
  surface_.reset();
  owner_.Display().Flush();
}

Surface* Surface::Parent() const {
  return static_cast<Surface*>(spec_.Parent);
}

void Surface::Show(ShowState State) {
  if (role_ != nullptr) {
    if (State == ShowState::Maximized) role_->SetMaximized();
    return;
  }
  Surface* parent = Parent();
  if (spec_.Role == backend::SurfaceRole::Popup) {
    if (parent == nullptr || parent->role_ == nullptr) return;
    const XdgPopup::Placement at{parent->ToLogical(origin_.x),
                                 parent->ToLogical(origin_.y),
                                 {ToLogical(width_), ToLogical(height_)}};
    role_ = std::make_unique<XdgPopup>(owner_.Display(), surface_.get(), *parent->role_, at,
                                       owner_.InputSerial(), static_cast<RoleEvents&>(*this));
  } else {
    role_ = owner_.MakeToplevel(surface_.get(), *this);
    role_->SetTitle(caption_);
    if (!id_.empty()) role_->SetAppId(id_);
    if (spec_.Role == backend::SurfaceRole::Dialog) {
      const Size fixed{ToLogical(width_), ToLogical(height_)};
      role_->SetSizeLimits(fixed, fixed);
      if (parent != nullptr && parent->role_ != nullptr) role_->SetParent(*parent->role_);
    } else {
      role_->SetSizeLimits({ToLogical(spec_.MinWidth), ToLogical(spec_.MinHeight)}, {});
      if (State == ShowState::Maximized) role_->SetMaximized();
    }
  }
  configured_ = false;
  role_->Map();
  if (State == ShowState::MinimizedNoActivate) role_->SetMinimized();
  Invalidate({0, 0, width_, height_});
}

void Surface::Hide() {
  if (role_ == nullptr) return;
  role_.reset();
  frame_.reset();
  configured_ = false;
  ackUncommitted_ = false;
  wl_surface_attach(surface_.get(), nullptr, 0, 0);
  wl_surface_commit(surface_.get());
  owner_.Display().Flush();
}

void Surface::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  if (role_ != nullptr) role_->SetTitle(caption_);
}

void Surface::SetApplicationIdentity(const std::string&, const std::string& Id) {
  // Wayland names a window's program only by its desktop entry: the id.
  id_ = Id;
  if (role_ != nullptr) role_->SetAppId(id_);
}

void Surface::Place(const backend::Rect& Client) {
  if (spec_.Role == backend::SurfaceRole::Popup) origin_ = {Client.x, Client.y};
  // A size the compositor gave the form stays until it gives another.
  if (HasAssigned()) {
    TakeSize(Fit(assigned_.Width), Fit(assigned_.Height));
    if (width_ != Client.w || height_ != Client.h) resizeUntold_ = true;
  } else {
    TakeSize(Client.w, Client.h);
  }
  if (role_ != nullptr && spec_.Role == backend::SurfaceRole::Dialog) {
    // A dialog keeps the size it takes now (laid out again for a new scale).
    const Size fixed{ToLogical(width_), ToLogical(height_)};
    role_->SetSizeLimits(fixed, fixed);
  }
  if (role_ != nullptr && configured_) role_->Resized({ToLogical(width_), ToLogical(height_)});
}

void Surface::Invalidate(const backend::Rect& Area) {
  damage_.Add(Area);
}

void Surface::Activate() {
  if (role_ != nullptr) owner_.Activate(*this);
}

int Surface::PixelsPerInch() const {
  return static_cast<int>(std::lround(DesignPixelsPerInch * DeviceScale()));
}

backend::Point Surface::ToDevice(double X, double Y) const {
  return {static_cast<int>(std::floor(X * scale120_ / ScaleDenominator)),
          static_cast<int>(std::floor(Y * scale120_ / ScaleDenominator))};
}

void Surface::OutputsChanged() {
  // With fractional scales the compositor tells the scale itself.
  if (fractional_ != nullptr || outputs_.empty()) return;
  int scale = 1;
  for (const wl_output* output : outputs_)
    scale = std::max(scale, owner_.Display().ScaleOf(output));
  SetScale(scale * ScaleDenominator);
}

RoleEvents::Size Surface::Configured(Size Suggested) {
  configured_ = true;
  ackUncommitted_ = true;
  if (spec_.Role == backend::SurfaceRole::Form && Suggested.Width > 0 && Suggested.Height > 0) {
    const std::int64_t width = Fit(Suggested.Width);
    const std::int64_t height = Fit(Suggested.Height);
    if (width != width_ || height != height_) {
      // One the window cannot take leaves it as it was, and the compositor told.
      if (!TakeSize(width, height)) return {ToLogical(width_), ToLogical(height_)};
      resizeUntold_ = false;
      events_.Resized(width_, height_);
    }
    assigned_ = Suggested;
  }
  return {ToLogical(width_), ToLogical(height_)};
}

void Surface::PopupPlaced(int X, int Y) {
  const Surface* parent = Parent();
  if (parent != nullptr) origin_ = {parent->FromLogical(X), parent->FromLogical(Y)};
}

void Surface::SetScale(int Scale120) {
  if (Scale120 <= 0 || Scale120 == scale120_) return;
  const int previous = scale120_;
  scale120_ = Scale120;
  // The size at the new scale first: the core lays the window out again for the new text
  // height once it is known, and what the core asks to paint meanwhile stays inside it.
  if (!(HasAssigned() ? TakeSize(Fit(assigned_.Width), Fit(assigned_.Height))
                      : TakeSize(width_, height_))) {
    scale120_ = previous;  // too large at the new scale: the compositor scales the old one
    return;
  }
  resizeUntold_ = true;
  events_.ScaleChanged(PixelsPerInch(), DeviceScale());
  Invalidate({0, 0, width_, height_});
  if (role_ != nullptr && configured_) role_->Resized({ToLogical(width_), ToLogical(height_)});
}

bool Surface::TakeSize(std::int64_t Width, std::int64_t Height) {
  // A form's: the nearest whole number of logical steps, each a whole number of device pixels.
  const int step = LogicalStep();
  const std::int64_t unit = FromLogical(step);
  const auto whole = [&](std::int64_t Device) -> std::int64_t {
    const std::int64_t device = std::max<std::int64_t>(1, Device);
    if (step == 1) return FromLogical(ToLogical(device));
    return std::max<std::int64_t>(1, (device + unit / 2) / unit) * unit;
  };
  const std::int64_t width = whole(Width);
  const std::int64_t height = whole(Height);
  if (ShmBuffer::BytesFor(width, height) > ShmBuffer::MostBytes) {
    std::fprintf(stderr,
                 "imaview: a window of %lld x %lld pixels needs %.1f GiB, more than a Wayland "
                 "buffer holds (2 GiB); it stays %d x %d\n",
                 static_cast<long long>(width), static_cast<long long>(height),
                 static_cast<double>(ShmBuffer::BytesFor(width, height)) / BytesPerGiB, width_,
                 height_);
    return false;
  }
  if (width != Width || height != Height) resizeUntold_ = true;
  damage_.Resize(static_cast<int>(width), static_cast<int>(height));
  if (width == width_ && height == height_) return true;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  Invalidate({0, 0, width_, height_});
  return true;
}

std::int64_t Surface::Fit(int Assigned) const {
  const int step = LogicalStep();
  return FromLogical(std::max(step, Assigned / step * step));
}

int Surface::LogicalStep() const {
  // Only a form's: a menu or a box keeps the size it is drawn for.
  if (fractional_ == nullptr || spec_.Role != backend::SurfaceRole::Form) return 1;
  return ScaleDenominator / std::gcd(scale120_, ScaleDenominator);
}

int Surface::ToLogical(std::int64_t Device) const {
  return std::max(1, ClampToInt((Device * ScaleDenominator + scale120_ / 2) / scale120_));
}

int Surface::FromLogical(std::int64_t Logical) const {
  if (fractional_ == nullptr) return ClampToInt(Logical * (scale120_ / ScaleDenominator));
  return ClampToInt((Logical * scale120_ + ScaleDenominator / 2) / ScaleDenominator);
}

void Surface::PaintIfDue() {
  if (resizeUntold_) {
    resizeUntold_ = false;
    events_.Resized(width_, height_);
  }
  if (role_ == nullptr || !configured_) return;
  if (frame_ == nullptr && !damage_.Empty()) {
    if (ShmBuffer* target = FreeBuffer()) Draw(*target);
  }
  // An acknowledged configure takes effect at a commit: sway waits for it before it lays the
  // windows out again, also when nothing changed to draw.
  if (ackUncommitted_) {
    ackUncommitted_ = false;
    wl_surface_commit(surface_.get());
  }
}

ShmBuffer* Surface::FreeBuffer() {
  // The first the compositor does not hold. Two take turns; a third is made only while it holds
  // both, as wlroots keeps the one before the current until it draws the output again.
  for (std::unique_ptr<ShmBuffer>& slot : buffers_) {
    if (slot != nullptr && slot->Busy()) continue;
    if (slot == nullptr || slot->Width() != width_ || slot->Height() != height_) {
      std::unique_ptr<ShmBuffer> made;
      try {
        made = std::make_unique<ShmBuffer>(owner_.Display().Shm(), width_, height_);
      } catch (const std::runtime_error& Error) {
        if (!KeepDrawnSize(Error.what())) throw;
        return nullptr;
      }
      if (front_ == slot.get()) front_ = nullptr;
      slot = std::move(made);
    }
    return slot.get();
  }
  return nullptr;  // all held: the next release brings the frame
}

bool Surface::KeepDrawnSize(const char* Why) {
  if (front_ == nullptr) return false;  // none drawn yet: nothing to keep
  std::fprintf(stderr, "imaview: a window of %d x %d pixels: %s It stays %d x %d.\n", width_,
               height_, Why, front_->Width(), front_->Height());
  if (!TakeSize(front_->Width(), front_->Height())) return false;
  resizeUntold_ = true;
  // The compositor's size is the one that failed: the window keeps its own from now on.
  if (HasAssigned()) assigned_ = {ToLogical(width_), ToLogical(height_)};
  return true;
}

void Surface::Draw(ShmBuffer& Target) {
  std::vector<backend::Rect> areas = damage_.Take();
  // What this buffer missed of earlier frames comes from the one on screen, unless a paint now
  // covers it anyway (a click repaints the picture the last click painted).
  const bool covered = std::any_of(areas.begin(), areas.end(), [&](const backend::Rect& Area) {
    return Intersection(Area, Target.missed) == Target.missed;
  });
  if (covered) Target.missed = {};
  if (!Target.missed.Empty()) {
    if (front_ != nullptr && front_ != &Target && front_->Width() == Target.Width() &&
        front_->Height() == Target.Height()) {
      CopyArea(*front_, Target, Target.missed);
    } else {
      areas.push_back(Target.missed);  // nothing to copy from: painted anew
    }
    Target.missed = {};
  }
  backend::PixelGraphics graphics(Target.Pixels(), owner_.Text());
  const backend::Rect inside{0, 0, Target.Width(), Target.Height()};
  for (const backend::Rect& queued : areas) {
    // The last step before the writes: nothing reaches past this buffer, whatever was queued.
    const backend::Rect area = Intersection(queued, inside);
    if (area.Empty()) continue;
    graphics.PushClip(area);
    events_.Paint(graphics, area);
    graphics.PopClip();
    MakeOpaque(Target, area);
    wl_surface_damage_buffer(surface_.get(), area.x, area.y, area.w, area.h);
    // Another buffer keeps its own size until it is made again: what it missed is what lies
    // inside it, or a frame drawn larger (fullscreen, say) would have a smaller buffer written
    // past its end when it comes back.
    for (std::unique_ptr<ShmBuffer>& other : buffers_) {
      if (other == nullptr || other.get() == &Target) continue;
      other->missed =
          Union(other->missed, Intersection(area, {0, 0, other->Width(), other->Height()}));
    }
  }
  if (viewport_ != nullptr) {
    wp_viewport_set_destination(viewport_.get(), ToLogical(width_), ToLogical(height_));
  } else {
    wl_surface_set_buffer_scale(surface_.get(), scale120_ / ScaleDenominator);
  }
  wl_surface_attach(surface_.get(), Target.Proxy(), 0, 0);
  static constexpr wl_callback_listener frameListener{
      [](void* Data, wl_callback*, std::uint32_t) { static_cast<Surface*>(Data)->frame_.reset(); }};
  frame_.reset(wl_surface_frame(surface_.get()));
  wl_callback_add_listener(frame_.get(), &frameListener, this);
  wl_surface_commit(surface_.get());
  ackUncommitted_ = false;
  Target.Attached();
  front_ = &Target;
}

}  // namespace vcl::wayland
