/*
 * Takes messages off the thread's queue, either waiting for one or draining what is there, and
 * passes both kinds through the same dispatch. Key messages go to the filter first; one it
 * consumes is neither translated nor dispatched, so it yields no WM_CHAR.
 */
#include "backends/win32/MessageLoop.h"

#include <utility>

#include "framework/backend/CoreEvents.h"
#include "framework/backend/GuardedCall.h"

namespace vcl::win32 {
namespace {

MessageLoop::KeyFilter& Filter() {
  static MessageLoop::KeyFilter filter;
  return filter;
}

bool IsKeyMessage(UINT Msg) {
  return Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP;
}

}  // namespace

void MessageLoop::SetKeyFilter(KeyFilter Filter) {
  // Qualified, because the parameter hides the function of the same name.
  vcl::win32::Filter() = std::move(Filter);
}

void MessageLoop::Dispatch(const MSG& Message) {
  if (IsKeyMessage(Message.message) && Filter()) {
    if (backend::GuardedCall(true, [&] { return Filter()(Message); })) return;
  }
  TranslateMessage(&Message);
  DispatchMessageW(&Message);
}

void MessageLoop::HandleOne() {
  MSG message{};
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  // GetMessageW answers -1 on failure; that ends the program's loop like a WM_QUIT.
  if (got == 0 || got == -1) {
    // The system takes a WM_QUIT out of the queue once read: it is reported once.
    backend::CoreEvents::QuitRequested();
    return;
  }
  Dispatch(message);
}

void MessageLoop::HandlePending() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      backend::CoreEvents::QuitRequested();
      // Messages still queued behind the WM_QUIT are left there.
      return;
    }
    Dispatch(message);
  }
}

}  // namespace vcl::win32
