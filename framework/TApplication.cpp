#include "framework/TApplication.h"

#include <cstdio>

#include "framework/ApplicationText.h"
#include "framework/ModalScope.h"
#include "framework/TForm.h"
#include "framework/XpmIcon.h"
#include "framework/backend/Backend.h"
#include "framework/backend/FormView.h"
#include "framework/backend/GuardedCall.h"
#include "framework/drawn/ErrorBox.h"
#include "framework/platform/ModuleResources.h"
#include "framework/streaming/ProgramResources.h"
#include "runtime/EAbort.h"
#include "runtime/ExecutablePath.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The name the program carries its icon under, as Windows' resources do.
constexpr const char* IconResource = "MAINICON";

}  // namespace

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner),
      title_(TitleFromExecutable(runtime::ExecutablePath())),
      id_(IdFromExecutable(runtime::ExecutablePath())) {
  // What the program does not carry as texts may be among its executable's own resources.
  SetProgramResourceReader(&detail::ReadModuleResource);
}

TApplication::~TApplication() {
  // The forms go while the application is still whole: closing code may ask for it.
  mainForm_ = nullptr;
  activeForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Initialize() {
  // Where the platform keeps the icon among its own resources, the program carries no text.
  if (const std::string* xpm = FindProgramResource(IconResource)) {
    backend::Current().SetDefaultIcon(ParseXpmIcon(*xpm));
  }
}

void TApplication::FormCreated(TComponent* Instance) {
  if (mainForm_ == nullptr) mainForm_ = dynamic_cast<TForm*>(Instance);
}

std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(Components(i))) forms.push_back(form);
  }
  return forms;
}

bool TApplication::AnyFormShown() const {
  for (const TForm* form : Forms()) {
    if (form->Showing()) return true;
  }
  return false;
}

TForm* TApplication::ActiveForm() const {
  return activeForm_ != nullptr && activeForm_->Showing() ? activeForm_ : nullptr;
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->ShowWithState(ShowStateFromLaunch(launchShowState_));
  // With no window left nothing can end the loop.
  while (!terminated_ && AnyFormShown()) backend::Current().WaitForEvents();
}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  backend::Current().ProcessEvents();
}

void TApplication::ShowException(const runtime::Exception* E) {
  const std::string text = ErrorBoxText(E != nullptr ? E->Message() : std::string());
  const ModalScope modal(*this);
  TForm* owner = modal.Owner();
  backend::FormView* ownerView = owner != nullptr ? &owner->FormView() : nullptr;
  if (backend::Current().ShowNativeErrorBox(ownerView, title_, text)) return;
  drawn::ErrorBox::Show(title_, text, ownerView);
}

void TApplication::HandleException(TObject*) {
  if (!std::current_exception()) return;
  // An error must not leave the mouse held by a window or a control that is now in a bad
  // state.
  backend::Current().ReleaseMouseCapture();
  for (TForm* form : Forms()) form->FormView().CancelMode();
  // Runs inside the platform's callbacks: nothing may leave here.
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
