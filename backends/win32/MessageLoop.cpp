#include "backends/win32/MessageLoop.h"

#include <utility>

#include "framework/backend/GuardedCall.h"

namespace vcl::win32 {
namespace {

MessageLoop::KeyFilter& Filter() {
  static MessageLoop::KeyFilter filter;
  return filter;
}
bool quit = false;

bool IsKeyMessage(UINT Msg) {
  return Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP;
}

}  // namespace

void MessageLoop::SetKeyFilter(KeyFilter Filter) {
  vcl::win32::Filter() = std::move(Filter);
}

void MessageLoop::Dispatch(const MSG& Message) {
  if (IsKeyMessage(Message.message) && Filter()) {
    if (backend::GuardedCall(true, [&] { return Filter()(Message); })) return;
  }
  TranslateMessage(&Message);
  DispatchMessageW(&Message);
}

bool MessageLoop::HandleOne() {
  if (quit) return false;
  MSG message{};
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    quit = true;
    return false;
  }
  Dispatch(message);
  return true;
}

bool MessageLoop::HandlePending() {
  MSG message{};
  while (!quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit = true;
      break;
    }
    Dispatch(message);
  }
  return !quit;
}

bool MessageLoop::QuitReceived() {
  return quit;
}

}  // namespace vcl::win32
