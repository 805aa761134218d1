/*
 * Keeps a window as a pixel buffer, a list of text runs and the damage still to be painted. Show,
 * Place and Invalidate only add damage; Paint later hands each damaged area to the core's event
 * handler, which draws into the buffer. Keyboard focus goes through the owning Backend, which
 * tells the old and the new window about the change. The input methods pass their events straight
 * to the handler, whether or not the surface is shown.
 */
#include "backends/headless/Surface.h"

#include <algorithm>

#include "backends/headless/Backend.h"
#include "framework/backend/PixelGraphics.h"

namespace vcl::headless {
namespace {

constexpr std::uint32_t Unpainted = 0xFF00FF;  // what no paint has reached yet shows

}  // namespace

Surface::Surface(Backend& Owner, const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events)
    : owner_(Owner),
      spec_(Spec),
      events_(Events),
      caption_(Spec.Caption),
      pixelsPerInch_(Owner.pixelsPerInch),
      deviceScale_(Owner.deviceScale) {
  // Creates the pixel buffer and queues its first paint.
  Place(Spec.Client);
}

Surface::~Surface() {
  owner_.Forget(*this);
}

Surface* Surface::Parent() const {
  // The parent in the spec must itself be a headless Surface; null stays null.
  return static_cast<Surface*>(spec_.Parent);
}

void Surface::Show(ShowState State) {
  shows_.push_back(State);
  shown_ = true;
  Invalidate({0, 0, client_.w, client_.h});
  // A window shown normally or maximised gets the keyboard, as a window manager gives it; a
  // menu leaves it where it is.
  if (spec_.Role != backend::SurfaceRole::Popup && State != ShowState::MinimizedNoActivate) {
    owner_.Activate(this);
  }
}

void Surface::Hide() {
  shown_ = false;
  // The focus goes to no window rather than to another one.
  if (owner_.Active() == this) owner_.Activate(nullptr);
}

void Surface::SetApplicationIdentity(const std::string& Title, const std::string& Id) {
  title_ = Title;
  id_ = Id;
}

void Surface::Place(const backend::Rect& Client) {
  const backend::Rect previous = client_;
  // At least one pixel each way, so the buffer is never empty.
  client_ = {Client.x, Client.y, std::max(1, Client.w), std::max(1, Client.h)};
  // A move alone keeps the pixels and adds no damage.
  if (client_.w == previous.w && client_.h == previous.h) return;
  // The pixels that still fit stay; the rest waits for its paint.
  std::vector<std::uint32_t> resized(static_cast<std::size_t>(client_.w) * static_cast<std::size_t>(client_.h),
                                     Unpainted);
  for (int y = 0; y < std::min(previous.h, client_.h); ++y) {
    // Source and target rows have different strides: shrinking from 4 to 3 wide copies row 1 from
    // offset 4 to offset 3.
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * previous.w,
                std::min(previous.w, client_.w),
                resized.begin() + static_cast<std::ptrdiff_t>(y) * client_.w);
  }
  pixels_ = std::move(resized);
  damage_.Resize(client_.w, client_.h);
  Invalidate({0, 0, client_.w, client_.h});
}

void Surface::Invalidate(const backend::Rect& Area) {
  damage_.Add(Area);
}

void Surface::Activate() {
  if (shown_) owner_.Activate(this);
}

backend::Rect Surface::WorkArea() const {
  // A popup's corner counts from its parent's.
  backend::Point origin{client_.x, client_.y};
  if (const Surface* parent = Parent();
      parent != nullptr && Role() == backend::SurfaceRole::Popup) {
    origin = {parent->client_.x + client_.x, parent->client_.y + client_.y};
  }
  // The screen in this window's own coordinates: for a window at (100, 50) the screen's corner
  // lies at (-100, -50).
  return owner_.screen.Moved(-origin.x, -origin.y);
}

int Surface::PixelsPerInch() const {
  return pixelsPerInch_;
}

double Surface::DeviceScale() const {
  return deviceScale_;
}

// X and Y must lie inside the client area. In a surface 10 wide, (2, 1) is element 12.
std::uint32_t Surface::PixelAt(int X, int Y) const {
  return pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(client_.w) +
                 static_cast<std::size_t>(X)];
}

void Surface::Paint() {
  // A hidden surface keeps its damage until it is shown and painted.
  if (!shown_ || damage_.Empty()) return;
  backend::PixelGraphics graphics({pixels_.data(), client_.w, client_.h, client_.w}, owner_.Text());
  for (const backend::Rect& area : damage_.Take()) {
    // The runs under the area are painted again.
    std::erase_if(texts_, [&](const TextRun& Run) { return !Intersection(Run.Box, area).Empty(); });
    // The Backend's surfaces share one MetricText, so the sink points at this surface's runs only
    // while it paints.
    owner_.Text().SetSink(&texts_);
    graphics.PushClip(area);
    events_.Paint(graphics, area);
    graphics.PopClip();
    owner_.Text().SetSink(nullptr);
  }
}

void Surface::Press(backend::Point At, backend::MouseButton Button) {
  events_.PointerPressed(At, Button);
}

void Surface::MoveTo(backend::Point At) {
  events_.PointerMoved(At);
}

void Surface::Release(backend::Point At, backend::MouseButton Button) {
  events_.PointerReleased(At, Button);
}

void Surface::Click(backend::Point At, backend::MouseButton Button) {
  Press(At, Button);
  Release(At, Button);
}

bool Surface::KeyDown(TKey Key, TShiftState Shift) {
  return events_.KeyDown(Key, Shift);
}

bool Surface::KeyUp(TKey Key, TShiftState Shift) {
  return events_.KeyUp(Key, Shift);
}

void Surface::Key(TKey Key, TShiftState Shift) {
  KeyDown(Key, Shift);
  KeyUp(Key, Shift);
}

void Surface::RequestClose() {
  events_.CloseRequested();
}

// Place comes first so that the handler finds the new size in effect. It is told the clamped size:
// Resize(0, 20) reports 1 by 20.
void Surface::Resize(int Width, int Height) {
  Place({client_.x, client_.y, Width, Height});
  events_.Resized(client_.w, client_.h);
}

// Both values are stored before the event, so the handler reads the new scale; the client size
// stays as it was.
void Surface::Rescale(int PixelsPerInch, double DeviceScale) {
  pixelsPerInch_ = PixelsPerInch;
  deviceScale_ = DeviceScale;
  events_.ScaleChanged(PixelsPerInch, DeviceScale);
}

// Only tells the handler; Backend::Activate is what changes the active window.
void Surface::Focus(bool Focused) {
  events_.FocusChanged(Focused);
}

}  // namespace vcl::headless
