/*
 * Holds the process-wide current backend and the behaviour a backend inherits when it overrides
 * nothing. The view factories build the core's drawn views, while CreateSurface throws, so a
 * backend that keeps those factories has to supply surfaces itself. BackendScope sets the pointer
 * that Current reads and puts the former one back when it ends.
 */
#include "framework/backend/Backend.h"

#include <stdexcept>

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/TImage.h"
#include "framework/TScrollBox.h"
#include "framework/drawn/ButtonView.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/ImageView.h"
#include "framework/drawn/ScrollBoxView.h"
#include "framework/backend/IconImage.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl::backend {
namespace {

// Not an owner: the BackendScope that set it keeps the object alive. Null while no scope exists.
Backend* installed = nullptr;

// SW_SHOWDEFAULT: a process started with no show state of its own.
constexpr int DefaultShowState = 10;

}  // namespace

Backend::~Backend() = default;

int Backend::LaunchShowState() const {
  return DefaultShowState;
}

void Backend::SetDefaultIcon(const IconImage&) {}

std::unique_ptr<FormView> Backend::CreateFormView(TForm& Form) {
  return std::make_unique<drawn::FormView>(Form);
}

std::unique_ptr<ScrollingView> Backend::CreateScrollBoxView(TScrollBox& Box) {
  return std::make_unique<drawn::ScrollBoxView>(Box);
}

std::unique_ptr<ControlView> Backend::CreateImageView(TImage& Image) {
  return std::make_unique<drawn::ImageView>(Image);
}

std::unique_ptr<ButtonView> Backend::CreateButtonView(TButton& Button) {
  return std::make_unique<drawn::ButtonView>(Button);
}

std::unique_ptr<SurfaceWindow> Backend::CreateSurface(const SurfaceSpec&, SurfaceEvents&) {
  throw std::logic_error("this platform draws with its own controls and has no surfaces");
}

bool Backend::ShowNativeErrorBox(FormView*, const std::string&, const std::string&) {
  return false;
}

Backend& Current() {
  if (installed == nullptr) throw std::logic_error("no backend is installed");
  return *installed;
}

// Remembering the former pointer lets scopes nest, provided they end in the reverse order of their
// start.
BackendScope::BackendScope(std::unique_ptr<Backend> Installed)
    : installed_(std::move(Installed)), previous_(installed) {
  installed = installed_.get();
}

// This body runs before the members are destroyed, so Current has stopped returning this backend
// by the time its destructor runs.
BackendScope::~BackendScope() {
  installed = previous_;
}

}  // namespace vcl::backend
