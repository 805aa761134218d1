#include "framework/TApplication.h"

#include <cstdio>

#include "framework/ApplicationText.h"
#include "framework/TForm.h"
#include "framework/backend/GuardedCall.h"
#include "framework/backend/Platform.h"
#include "runtime/EAbort.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), title_(TitleFromExecutable(backend::RunningExecutablePath())) {}

TApplication::~TApplication() {
  // The forms go while the application is still whole: closing code may ask for it.
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Initialize() {
  backend::SetDefaultIcon();
}

void TApplication::FormCreated(TComponent* Instance) {
  if (mainForm_ == nullptr) mainForm_ = dynamic_cast<TForm*>(Instance);
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->ShowWithState(ShowStateFromLaunch(launchShowState_));
  while (!terminated_) {
    // With no window left nothing can end the loop.
    if (!backend::AnyWindowShown()) break;
    backend::WaitForEvents();
  }
}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  backend::ProcessEvents();
}

void TApplication::ShowException(const runtime::Exception* E) {
  backend::ShowErrorBox(title_, ErrorBoxText(E != nullptr ? E->Message() : std::string()));
}

void TApplication::HandleException(TObject*) {
  if (!std::current_exception()) return;
  // An error must not leave the mouse held by a window or widget that is now in a bad state.
  backend::ReleaseMouseCapture();
  // Runs inside the toolkit's callbacks: nothing may leave here.
  try {
    try {
      throw;
    } catch (const runtime::EAbort&) {
      // silent by design
    } catch (const runtime::Exception& E) {
      ShowException(&E);
    } catch (...) {
      // Errors from outside the family carry the code every C++ exception has on Windows.
      const runtime::Exception external("External exception EEFFACE");
      ShowException(&external);
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "imaview: could not show the error: %s\n", E.what());
  } catch (...) {
    std::fputs("imaview: could not show an error\n", stderr);
  }
}

namespace backend {

void HandleCallbackError() noexcept {
  try {
    if (Application != nullptr) {
      Application->HandleException(nullptr);
      return;
    }
    std::fputs("imaview: an error left an event handler with no application to show it\n", stderr);
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
}

}  // namespace backend

}  // namespace vcl
