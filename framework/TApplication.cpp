#include "framework/TApplication.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>

#include "framework/StartupInfo.h"
#include "framework/TForm.h"
#include "framework/ApplicationText.h"
#include "framework/backend/fltk/ErrorBox.h"
#include "runtime/EAbort.h"

namespace vcl {

#include "framework/backend/fltk/MainIcon.xpm"

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), title_(TitleFromExecutable(RunningExecutablePath())) {}

TApplication::~TApplication() {
  // The forms go while the application is still whole: closing code may ask for it.
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Initialize() {
  const Fl_Pixmap pixmap(MainIcon_xpm);
  const Fl_RGB_Image icon(&pixmap);
  Fl_Window::default_icon(&icon);  // copies the pixels
}

void TApplication::FormCreated(TComponent* Instance) {
  if (mainForm_ == nullptr) mainForm_ = dynamic_cast<TForm*>(Instance);
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->ShowWithState(StartupShowState());
  while (!terminated_) {
    // FLTK's wait returns at once when no window is left; then nothing can end the loop.
    if (Fl::first_window() == nullptr) break;
    Fl::wait();
  }
}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  Fl::check();
}

void TApplication::ShowException(const runtime::Exception* E) {
  ErrorBox::Show(title_, MessageBoxText(E != nullptr ? E->Message() : std::string()));
}

namespace {

// An error must not leave the mouse held by a window or widget that is now in a bad state.
void ReleaseMouseCapture() {
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

}  // namespace

void TApplication::HandleException(TObject*) {
  if (!std::current_exception()) return;
  ReleaseMouseCapture();
  // Runs inside FLTK callbacks: nothing may leave here.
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

}  // namespace vcl
