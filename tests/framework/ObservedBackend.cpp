/*
 * Wraps a real backend so that tests can watch its windows and act in place of a user. Calls from
 * the core go down through ObservedBackend and ObservedSurface to the wrapped objects, and window
 * events come back up through ObservedSurface to the core. On the way up, a paint is given a
 * RecordingGraphics, which draws as usual and notes text and pictures in the surface's lists.
 * CreateSurface enters each surface in the backend's list and the surface's destructor takes it
 * out, so the backend has to outlive its surfaces.
 */
#include "ObservedBackend.h"

#include <algorithm>

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/TImage.h"
#include "framework/TScrollBox.h"
#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"
#include "framework/backend/GraphicsDriver.h"

namespace fwtest {
namespace {

using vcl::backend::Point;
using vcl::backend::Rect;

// The backend's graphics, passed on; the text and pictures that the paint puts in its area are
// kept on the way (a backend may paint a window in parts, and the core draw a run in each).
class RecordingGraphics : public vcl::backend::GraphicsDriver {
 public:
  // Keeps references to the surface's own lists, so it serves for the length of one Paint call and
  // adds straight to what earlier paints left there.
  RecordingGraphics(GraphicsDriver& Inner, const Rect& Area, std::vector<DrawnText>& Texts,
                    std::vector<DrawnImage>& Images)
      : inner_(Inner), area_(Area), texts_(Texts), images_(Images) {}

  void FillRect(const Rect& Box, vcl::backend::Rgb Colour) override { inner_.FillRect(Box, Colour); }
  void Line(Point From, Point To, vcl::backend::Rgb Colour) override {
    inner_.Line(From, To, Colour);
  }
  void FrameRect(const Rect& Box, vcl::backend::Rgb Colour) override {
    inner_.FrameRect(Box, Colour);
  }
  void FocusRect(const Rect& Box) override { inner_.FocusRect(Box); }
  // The picture is drawn unscaled, so its box is the source's size placed at the target point.
  // Only the image's address is noted, not its pixels.
  void DrawImage(const vcl::BitmapImage& Image, const Rect& Source, Point At) override {
    const Rect box{At.x, At.y, Source.w, Source.h};
    if (!Intersection(box, area_).Empty()) images_.push_back({box, &Image});
    inner_.DrawImage(Image, Source, At);
  }
  vcl::backend::TextExtent MeasureText(const vcl::backend::FontSpec& Font,
                                       std::string_view Utf8) override {
    return inner_.MeasureText(Font, Utf8);
  }
  vcl::backend::TextExtent MeasureInk(const vcl::backend::FontSpec& Font,
                                      std::string_view Utf8) override {
    return inner_.MeasureInk(Font, Utf8);
  }
  // The box comes from the inner driver's own ink measure, so it fits the fonts that really draw.
  // A run outside the area is still passed on but not noted: Paint has removed only the entries
  // that touch the area, so noting others would list them twice.
  void DrawTextRun(const vcl::backend::FontSpec& Font, Point Baseline, std::string_view Utf8,
                   vcl::backend::Rgb Colour) override {
    const Rect box = inner_.MeasureInk(Font, Utf8).Box(Baseline);
    if (!Intersection(box, area_).Empty()) texts_.push_back({box, std::string(Utf8)});
    inner_.DrawTextRun(Font, Baseline, Utf8, Colour);
  }
  // Clips are passed on but not consulted when noting, so a run that a clip hides is still listed
  // if its box touches the painted area.
  void PushClip(const Rect& Box) override { inner_.PushClip(Box); }
  void PopClip() override { inner_.PopClip(); }

 private:
  GraphicsDriver& inner_;
  Rect area_;
  std::vector<DrawnText>& texts_;
  std::vector<DrawnImage>& images_;
};

// Counts over the whole process, not per backend, and starts at 1.
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

ObservedSurface::ObservedSurface(ObservedBackend& Owner, const vcl::backend::SurfaceSpec& Spec,
                                 vcl::backend::SurfaceEvents& Core)
    : owner_(Owner), serial_(NextSerial()), spec_(Spec), core_(Core), caption_(Spec.Caption) {
  // The backend knows its own windows only: a parent is handed on as the window it wraps.
  vcl::backend::SurfaceSpec inner = Spec;
  // Of gives null for a window that is not an ObservedSurface, and the result is used unchecked: a
  // parent has to be a surface that CreateSurface returned. Only the copy is changed, so Spec()
  // still shows the parent the core named.
  if (Spec.Parent != nullptr) inner.Parent = &ObservedBackend::Of(*Spec.Parent)->Inner();
  // The window gets this object as its event receiver in place of the core. It is created last,
  // when the other members are already set, so an event sent during creation finds them ready.
  inner_ = Owner.Inner().CreateSurface(inner, *this);
}

ObservedSurface::~ObservedSurface() {
  // The window goes first, while the lists and the core reference still exist for any event it
  // sends as it closes.
  inner_.reset();
  owner_.Forget(*this);
}

void ObservedSurface::Show(vcl::ShowState State) {
  inner_->Show(State);
}

void ObservedSurface::Hide() {
  inner_->Hide();
}

bool ObservedSurface::Shown() const {
  return inner_->Shown();
}

void ObservedSurface::SetCaption(const std::string& Caption) {
  // Kept here as well, so that a test can read the caption last set without asking the window.
  caption_ = Caption;
  inner_->SetCaption(Caption);
}

void ObservedSurface::SetApplicationIdentity(const std::string& Title, const std::string& Id) {
  inner_->SetApplicationIdentity(Title, Id);
}

void ObservedSurface::Place(const Rect& Client) {
  inner_->Place(Client);
}

void ObservedSurface::Invalidate(const Rect& Area) {
  inner_->Invalidate(Area);
}

void ObservedSurface::Activate() {
  inner_->Activate();
}

Rect ObservedSurface::WorkArea() const {
  return inner_->WorkArea();
}

int ObservedSurface::PixelsPerInch() const {
  return inner_->PixelsPerInch();
}

double ObservedSurface::DeviceScale() const {
  return inner_->DeviceScale();
}

void ObservedSurface::Paint(vcl::backend::GraphicsDriver& Graphics, const Rect& Area) {
  // What lies in the area is drawn again.
  std::erase_if(texts_, [&](const DrawnText& T) { return !Intersection(T.Box, Area).Empty(); });
  // Both lists are cleared for the area before recording starts, since the recording appends to
  // them. A run in rows 40 to 59 of a window painted as rows 0 to 49 and then 50 to 99 is noted by
  // the first part, removed by the second and noted again, and so ends up listed once.
  std::erase_if(images_, [&](const DrawnImage& I) { return !Intersection(I.Box, Area).Empty(); });
  RecordingGraphics recording(Graphics, Area, texts_, images_);
  core_.Paint(recording, Area);
  // Set only once the core has finished, so Painted() means that the lists hold the result of at
  // least one whole Paint call.
  painted_ = true;
}

void ObservedSurface::Resized(int Width, int Height) {
  core_.Resized(Width, Height);
}

void ObservedSurface::Moved(Point ClientOrigin) {
  core_.Moved(ClientOrigin);
}

void ObservedSurface::ScaleChanged(int PixelsPerInch, double DeviceScale) {
  core_.ScaleChanged(PixelsPerInch, DeviceScale);
}

void ObservedSurface::FocusChanged(bool Focused) {
  core_.FocusChanged(Focused);
}

bool ObservedSurface::KeyDown(vcl::TKey Key, vcl::TShiftState Shift) {
  // The count and the hook come before the core, so a key is seen even if the core does not use
  // it. Nothing of this object is touched after the core's call.
  ++keyDowns_;
  if (owner_.onKeyDown) owner_.onKeyDown(Key);
  return core_.KeyDown(Key, Shift);
}

bool ObservedSurface::KeyUp(vcl::TKey Key, vcl::TShiftState Shift) {
  return core_.KeyUp(Key, Shift);
}

void ObservedSurface::PointerMoved(Point At) {
  core_.PointerMoved(At);
}

void ObservedSurface::PointerPressed(Point At, vcl::backend::MouseButton Button) {
  core_.PointerPressed(At, Button);
}

void ObservedSurface::PointerReleased(Point At, vcl::backend::MouseButton Button) {
  core_.PointerReleased(At, Button);
}

void ObservedSurface::CloseRequested() {
  core_.CloseRequested();
}

void ObservedSurface::Dismissed() {
  core_.Dismissed();
}

ObservedBackend::ObservedBackend(std::unique_ptr<vcl::backend::Backend> Inner)
    : inner_(std::move(Inner)) {}

ObservedBackend::~ObservedBackend() = default;

ObservedBackend* ObservedBackend::Installed() {
  return dynamic_cast<ObservedBackend*>(&vcl::backend::Current());
}

ObservedSurface* ObservedBackend::Shown(vcl::backend::SurfaceRole Role) const {
  // CreateSurface appends, so walking backwards meets the newest surface first.
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it) {
    if ((*it)->Spec().Role == Role && (*it)->Shown()) return *it;
  }
  return nullptr;
}

ObservedSurface* ObservedBackend::Of(const vcl::backend::SurfaceWindow& Window) {
  // The cast yields null for a window that is not observed. The const is dropped because callers
  // hand events to the surface they get.
  return dynamic_cast<ObservedSurface*>(const_cast<vcl::backend::SurfaceWindow*>(&Window));
}

void ObservedBackend::Forget(ObservedSurface& Gone) {
  // Called from the surface's destructor; the pointer is only compared, not followed.
  std::erase(surfaces_, &Gone);
}

bool ObservedBackend::CanPlaceWindows() const {
  return inner_->CanPlaceWindows();
}

bool ObservedBackend::CanStartMinimized() const {
  return inner_->CanStartMinimized();
}

bool ObservedBackend::HasNativeControls() const {
  return inner_->HasNativeControls();
}

int ObservedBackend::LaunchShowState() const {
  return inner_->LaunchShowState();
}

void ObservedBackend::SetDefaultIcon(const vcl::backend::IconImage& Icon) {
  inner_->SetDefaultIcon(Icon);
}

void ObservedBackend::WaitForEvents() {
  // What the hooks do is the event the loop waited for: then only what it left pending runs.
  if (WatchForErrorBoxes()) {
    inner_->ProcessEvents();
    return;
  }
  if (onWait) {
    // A copy: the hook may replace itself.
    const std::function<void()> hook = onWait;
    // Called through the copy, because assigning to onWait from inside the hook would otherwise
    // destroy the callable while it runs.
    hook();
    inner_->ProcessEvents();
    return;
  }
  inner_->WaitForEvents();
}

void ObservedBackend::ProcessEvents() {
  inner_->ProcessEvents();
}

void ObservedBackend::ReleaseMouseCapture() {
  inner_->ReleaseMouseCapture();
}

ObservedBackend::TimerId ObservedBackend::StartTimer(std::chrono::milliseconds Delay,
                                                     std::function<void()> Callback) {
  return inner_->StartTimer(Delay, std::move(Callback));
}

void ObservedBackend::StopTimer(TimerId Id) {
  inner_->StopTimer(Id);
}

vcl::backend::TextExtent ObservedBackend::MeasureText(const vcl::backend::FontSpec& Font,
                                                      std::string_view Utf8) {
  return inner_->MeasureText(Font, Utf8);
}

Rect ObservedBackend::ScreenArea() const {
  return inner_->ScreenArea();
}

std::unique_ptr<vcl::backend::FormView> ObservedBackend::CreateFormView(vcl::TForm& Form) {
  // The view is returned as the inner backend made it, like the other views below; only
  // CreateSurface wraps its result.
  return inner_->CreateFormView(Form);
}

std::unique_ptr<vcl::backend::ScrollingView> ObservedBackend::CreateScrollBoxView(
    vcl::TScrollBox& Box) {
  return inner_->CreateScrollBoxView(Box);
}

std::unique_ptr<vcl::backend::ControlView> ObservedBackend::CreateImageView(vcl::TImage& Image) {
  return inner_->CreateImageView(Image);
}

std::unique_ptr<vcl::backend::ButtonView> ObservedBackend::CreateButtonView(
    vcl::TButton& Button) {
  return inner_->CreateButtonView(Button);
}

std::unique_ptr<vcl::backend::SurfaceWindow> ObservedBackend::CreateSurface(
    const vcl::backend::SurfaceSpec& Spec, vcl::backend::SurfaceEvents& Events) {
  auto surface = std::make_unique<ObservedSurface>(*this, Spec, Events);
  // The caller owns the surface and the list holds a plain pointer. It is entered after
  // construction, so events sent while the window is being created come from a surface not yet in
  // Surfaces().
  surfaces_.push_back(surface.get());
  return surface;
}

bool ObservedBackend::ShowNativeErrorBox(vcl::backend::FormView* Owner, const std::string& Caption,
                                         const std::string& Text) {
  // The owner needs no unwrapping, because CreateFormView hands out the inner backend's own views.
  return inner_->ShowNativeErrorBox(Owner, Caption, Text);
}

}  // namespace fwtest
