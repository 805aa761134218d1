#pragma once

#include <string>

#include "framework/ShowState.h"
#include "backends/win32/Window.h"

namespace vcl::win32 {

// The application's own top-level window: zero-size but visible, titled with the
// application's title, and the owner of every form. The task bar button is its, so it shows
// the title rather than a form's caption; minimising and restoring act on it, and its owned
// forms follow. Closing it from the task bar closes the main form.
class ApplicationWindow : public Window {
 public:
  explicit ApplicationWindow(const std::wstring& Title);

  void SetTitle(const std::wstring& Title);
  // The form that closing or activating the application goes to.
  void SetMainForm(HWND Form) { mainForm_ = Form; }

  // Shows this window and Form as State says. Every show state is given explicitly, so the
  // system's substitution of the launch state for the first ShowWindow cannot decide.
  void ShowMain(HWND Form, ShowState State);
  void Minimize();
  void Restore();

 protected:
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void ActivateMainForm();

  HWND mainForm_ = nullptr;
  bool firstShowDone_ = false;
};

}  // namespace vcl::win32
