/*
 * Creates a form's top-level window and turns its window messages into calls to the handlers its
 * owner sets; what it doesn't consume goes on to ContainerWindow. The stored resolution feeds both
 * the frame arithmetic and the placing, so it is updated before the resolution handler runs. A
 * flag raised around creation and PlaceClient separates the framework's own moves from those of
 * the user or the system, which alone are reported back as bounds.
 */
#include "backends/win32/FormWindow.h"

namespace vcl::win32 {
namespace {

const WindowClass& FormClass() {
  static const WindowClass windowClass(L"imaview.Form", &Window::Procedure, ProgramIcon(),
                                       CS_DBLCLKS);
  return windowClass;
}

constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                            WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr DWORD FormExStyle = WS_EX_WINDOWEDGE;

}  // namespace

FormWindow::FormWindow(HWND Owner) {
  // Creation can already send position messages; the flag keeps them from being reported as a
  // user's move.
  placing_ = true;
  Create(FormClass(), FormExStyle, FormStyle, RECT{}, Owner, L"");
  placing_ = false;
  dpi_ = WindowDpi(Handle());
}

// Goes by the root window, so a control deep inside a form gets the form's stored resolution.
int FormWindow::DpiOf(HWND Any) {
  const HWND root = GetAncestor(Any, GA_ROOT);
  if (const auto* form = dynamic_cast<const FormWindow*>(Window::FromHandle(root))) {
    return form->dpi_;
  }
  return WindowDpi(root);
}

backend::FrameExtents FormWindow::Frame() const {
  // Around an empty client area at the origin, the outer rectangle's edges are the frame's
  // thicknesses, left and top negative: {-8, -31, 8, 8} gives 8, 31, 8, 8.
  const RECT outer = OuterForClient(RECT{}, FormStyle, FormExStyle, dpi_);
  return {static_cast<int>(-outer.left), static_cast<int>(-outer.top),
          static_cast<int>(outer.right), static_cast<int>(outer.bottom)};
}

void FormWindow::SetCaption(const std::wstring& Caption) {
  SetWindowTextW(Handle(), Caption.c_str());
}

void FormWindow::PlaceClient(const backend::Rect& Client) {
  const RECT outer = OuterForClient(RECT{Client.x, Client.y, Client.Right(), Client.Bottom()},
                                    FormStyle, FormExStyle, dpi_);
  // SetWindowPos sends its messages before it returns, so the flag covers exactly this move,
  // including a WM_DPICHANGED it causes.
  placing_ = true;
  SetWindowPos(Handle(), nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

void FormWindow::MoveFrame(const RECT& Outer) {
  SetWindowPos(Handle(), nullptr, Outer.left, Outer.top, Outer.right - Outer.left,
               Outer.bottom - Outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Hide() {
  ShowWindow(Handle(), SW_HIDE);
}

void FormWindow::ReportBounds() {
  if (!onBounds_) return;
  POINT origin{};
  ClientToScreen(Handle(), &origin);
  const RECT client = ClientRect();
  onBounds_(origin, SIZE{client.right - client.left, client.bottom - client.top});
}

LRESULT FormWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ACTIVATE:
      // The framework puts the focus on its active control, not on the frame.
      if (LOWORD(WParam) != WA_INACTIVE && HIWORD(WParam) == 0 && onActivate_) {
        onActivate_();
        return 0;
      }
      break;
    case WM_CLOSE:
      // A close posted to a disabled window (from the task bar, under a modal box) waits.
      if (IsWindowEnabled(Handle()) && onClose_) onClose_();
      return 0;
    case WM_SYSCOMMAND:
      // Minimising the form minimises the application, whose button is on the task bar.
      if ((WParam & 0xFFF0) == SC_MINIMIZE) {
        if (const HWND owner = GetWindow(Handle(), GW_OWNER)) {
          SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          return 0;
        }
      }
      break;
    case WM_DPICHANGED:
      dpi_ = HIWORD(WParam);
      if (onDpi_) onDpi_(dpi_, placing_ ? nullptr : reinterpret_cast<const RECT*>(LParam));
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = ContainerWindow::Message(Msg, WParam, LParam);
      const auto* position = reinterpret_cast<const WINDOWPOS*>(LParam);
      // With both flags set, only the stacking order, visibility or activation changed, and there
      // are no new bounds to report.
      const bool changed =
          (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
      // A minimised window's position and client size are not the form's, so they are kept from
      // the framework.
      if (!placing_ && changed && !IsIconic(Handle())) ReportBounds();
      return result;
    }
    default:
      break;
  }
  return ContainerWindow::Message(Msg, WParam, LParam);
}

}  // namespace vcl::win32
