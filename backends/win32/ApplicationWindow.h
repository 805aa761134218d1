#pragma once

#include <functional>

#include "backends/win32/Window.h"
#include "framework/ShowState.h"

namespace vcl::win32 {

// The application's own top-level window: zero-size but visible, titled with the
// application's title, and the owner of every form. The task bar button is its, so it shows
// the title rather than a form's caption; minimising and restoring act on it, and its owned
// forms follow. Closing it from the task bar closes the main form. The loop's timers are its.
class ApplicationWindow : public Window {
 public:
  using TimerHandler = std::function<void(UINT_PTR Id)>;

  ApplicationWindow();

  // A timer set on this window came due.
  void SetTimerHandler(TimerHandler OnTimer) { onTimer_ = std::move(OnTimer); }

  // Shows this window and Form as State says. Every show state is given explicitly, so the
  // system's substitution of the launch state for the first ShowWindow cannot decide.
  void ShowMain(HWND Form, ShowState State);
  void Minimize();
  void Restore();

 protected:
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void ActivateMainForm();

  TimerHandler onTimer_;
  HWND mainForm_ = nullptr;
  bool firstShowDone_ = false;
};

}  // namespace vcl::win32
