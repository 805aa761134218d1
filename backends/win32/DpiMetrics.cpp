/*
 * Answers resolution questions for windows, system metrics and frames. Functions looks up user32's
 * per-window calls by name once, with the system's resolution beside them, and the three public
 * functions share that result, falling back to older calls where a pointer is null.
 */
#include "backends/win32/DpiMetrics.h"

#include "backends/win32/GdiHandles.h"

namespace vcl::win32 {
namespace {

// user32's resolution-aware functions, where the system has them.
struct DpiFunctions {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
  using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

  GetDpiForWindowFn getDpiForWindow = nullptr;
  GetSystemMetricsForDpiFn getSystemMetricsForDpi = nullptr;
  AdjustWindowRectExForDpiFn adjustWindowRectExForDpi = nullptr;
  int systemDpi = BaseDpi;
};

// Through void(*)(): the one function pointer type any other may be cast from without a
// warning.
template <class Fn>
Fn Lookup(HMODULE Module, const char* Name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)));
}

const DpiFunctions& Functions() {
  static const DpiFunctions functions = [] {
    DpiFunctions found;
    // user32 is already loaded in a program with windows, so this takes no reference and needs no
    // release.
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    if (user != nullptr) {
      found.getDpiForWindow = Lookup<DpiFunctions::GetDpiForWindowFn>(user, "GetDpiForWindow");
      found.getSystemMetricsForDpi =
          Lookup<DpiFunctions::GetSystemMetricsForDpiFn>(user, "GetSystemMetricsForDpi");
      found.adjustWindowRectExForDpi =
          Lookup<DpiFunctions::AdjustWindowRectExForDpiFn>(user, "AdjustWindowRectExForDpi");
    }
    const ScreenDc screen;
    found.systemDpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    // systemDpi is a divisor in MetricForDpi, so it must stay positive.
    if (found.systemDpi <= 0) found.systemDpi = BaseDpi;
    return found;
  }();
  return functions;
}

}  // namespace

int WindowDpi(HWND Window) {
  const DpiFunctions& functions = Functions();
  if (functions.getDpiForWindow != nullptr && Window != nullptr) {
    // 0 means the handle is not a valid window; the system's resolution answers then, as it does
    // for a null Window.
    const UINT dpi = functions.getDpiForWindow(Window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return functions.systemDpi;
}

// Without the newer call the metric is scaled: 17 at a system resolution of 96 becomes 26 for 144
// (25.5, rounded by MulDiv).
int MetricForDpi(int Index, int Dpi) {
  const DpiFunctions& functions = Functions();
  if (functions.getSystemMetricsForDpi != nullptr) {
    return functions.getSystemMetricsForDpi(Index, static_cast<UINT>(Dpi));
  }
  // The system's metrics are at its own resolution.
  return MulDiv(GetSystemMetrics(Index), Dpi, functions.systemDpi);
}

// Grows the client rectangle by the frame, so left and top can turn negative for a client at 0, 0.
// FALSE stands for no menu bar, and scroll bars are not counted in.
RECT OuterForClient(const RECT& Client, DWORD Style, DWORD ExStyle, int Dpi) {
  RECT outer = Client;
  const DpiFunctions& functions = Functions();
  if (functions.adjustWindowRectExForDpi != nullptr) {
    functions.adjustWindowRectExForDpi(&outer, Style, FALSE, ExStyle, static_cast<UINT>(Dpi));
  } else {
    AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
  }
  return outer;
}

}  // namespace vcl::win32
