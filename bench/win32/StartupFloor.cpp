// The least a Win32 program does to show a main window: register a class, create an
// overlapped window of the form's size and title, show it and run the message loop until it
// is closed. StartupBench compares imaview.exe with it.
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = Instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"imaview.StartupFloor";
  if (RegisterClassW(&windowClass) == 0) return 1;
  // Unit1.dfm's place and size.
  const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Form1", WS_OVERLAPPEDWINDOW,
                                      192, 114, 347, 256, nullptr, nullptr, Instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, Show);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
