/*
 * Joins the framework to Win32: it runs the message loop, offers keys to the framework's rules
 * first, keeps one-shot timers and makes the native views. The shared application window carries
 * the timers, and its handler leads each WM_TIMER to RunTimer, which looks up the callback by id
 * in timers_. The constructor hooks the key filter and the timer handler into objects shared by
 * the program, and the destructor unhooks them.
 */
#include "backends/win32/Backend.h"

#include <algorithm>
#include <stdexcept>

#include "backends/win32/ApplicationHost.h"
#include "backends/win32/ButtonView.h"
#include "backends/win32/ErrorBox.h"
#include "backends/win32/FormView.h"
#include "backends/win32/GdiFont.h"
#include "backends/win32/ImageView.h"
#include "backends/win32/KeyMapping.h"
#include "backends/win32/MessageLoop.h"
#include "backends/win32/ScrollBoxView.h"
#include "framework/backend/CoreEvents.h"

namespace vcl::win32 {
namespace {

// The framework's keyboard rules come before the control's own handling; what they use goes
// no further. Keys with Alt held are the system's (Alt+F4).
bool FilterKey(const MSG& Message) {
  // Returning false lets the message go on to its window. Keys with Alt arrive as WM_SYSKEYDOWN
  // and so pass here.
  if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP) return false;
  const TKey key = KeyOf(Message.wParam);
  if (key == TKey::Other) return false;
  // The key goes to a focused window such as a button deep in a scroll box; its root window leads
  // to the form. Windows outside a form, and disabled forms, are left alone.
  auto* form = FormView::FromWindow(GetAncestor(Message.hwnd, GA_ROOT));
  if (form == nullptr || !IsWindowEnabled(form->Window().Handle())) return false;
  const TShiftState shift = CurrentShiftState();
  return Message.message == WM_KEYDOWN ? backend::CoreEvents::KeyDown(form->Form(), key, shift)
                                       : backend::CoreEvents::KeyUp(form->Form(), key, shift);
}

}  // namespace

Backend::Backend() {
  MessageLoop::SetKeyFilter(&FilterKey);
  ApplicationHost::Window().SetTimerHandler([this](UINT_PTR Id) { RunTimer(Id); });
}

Backend::~Backend() {
  const HWND application = ApplicationHost::Window().Handle();
  // The application window is static and its handler captures this, so neither timers nor handler
  // may stay behind.
  for (const auto& [id, callback] : timers_) KillTimer(application, static_cast<UINT_PTR>(id));
  ApplicationHost::Window().SetTimerHandler(nullptr);
  MessageLoop::SetKeyFilter(nullptr);
}

int Backend::LaunchShowState() const {
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  // wShowWindow means something only when the launcher set the flag.
  return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWDEFAULT;
}

void Backend::WaitForEvents() {
  MessageLoop::HandleOne();
  MessageLoop::HandlePending();
}

void Backend::ProcessEvents() {
  MessageLoop::HandlePending();
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  const TimerId id = nextTimer_++;
  // Keeps the delay in the range SetTimer takes: 0 becomes 10 ms, and a negative delay does too
  // instead of wrapping to a huge UINT.
  const auto milliseconds = static_cast<UINT>(std::clamp<std::chrono::milliseconds::rep>(
      Delay.count(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM));
  if (SetTimer(ApplicationHost::Window().Handle(), static_cast<UINT_PTR>(id), milliseconds,
               nullptr) == 0) {
    throw std::runtime_error("no timer left for the program");
  }
  // Stored only once SetTimer has succeeded, so a failure leaves no entry behind.
  timers_[id] = std::move(Callback);
  return id;
}

void Backend::StopTimer(TimerId Id) {
  if (timers_.erase(Id) == 0) return;  // run already, or never started
  KillTimer(ApplicationHost::Window().Handle(), static_cast<UINT_PTR>(Id));
}

void Backend::RunTimer(TimerId Id) {
  // One-shot: the system's timers repeat until killed. The callback may start another.
  KillTimer(ApplicationHost::Window().Handle(), static_cast<UINT_PTR>(Id));
  // KillTimer does not remove a WM_TIMER already posted, so one may still arrive after StopTimer;
  // with its entry gone, it does nothing.
  const auto found = timers_.find(Id);
  if (found == timers_.end()) return;
  // Taken out of the map before it runs: the callback may start or stop timers, and it must not be
  // destroyed while running.
  const std::function<void()> callback = std::move(found->second);
  timers_.erase(found);
  callback();
}

void Backend::ReleaseMouseCapture() {
  // Asks the capturing window to cancel its own mode, so that it can tidy up as it lets the mouse
  // go.
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

backend::TextExtent Backend::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  return SharedFont(Font).Measure(Utf8);
}

backend::Rect Backend::ScreenArea() const {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return {};
  // Edges become a size: a work area from 60 to 1920 across gives left 60 and width 1860.
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

std::unique_ptr<backend::FormView> Backend::CreateFormView(TForm& Form) {
  return std::make_unique<FormView>(Form);
}

std::unique_ptr<backend::ScrollingView> Backend::CreateScrollBoxView(TScrollBox& Box) {
  return std::make_unique<ScrollBoxView>(Box);
}

std::unique_ptr<backend::ControlView> Backend::CreateImageView(TImage& Image) {
  return std::make_unique<ImageView>(Image);
}

std::unique_ptr<backend::ButtonView> Backend::CreateButtonView(TButton& Button) {
  return std::make_unique<ButtonView>(Button);
}

bool Backend::ShowNativeErrorBox(backend::FormView* Owner, const std::string& Caption,
                                 const std::string& Text) {
  // Every form view of the program is this backend's. With no form shown, the box belongs to
  // the application window, whose task bar button stands for the program.
  const HWND owner = Owner != nullptr ? static_cast<FormView*>(Owner)->Window().Handle()
                                      : ApplicationHost::Window().Handle();
  ErrorBox::Show(owner, Caption, Text);
  return true;
}

}  // namespace vcl::win32
