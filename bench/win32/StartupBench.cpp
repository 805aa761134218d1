// Start -> main window shown: imaview.exe against startup-floor.exe, a bare Win32 program that
// only creates and shows a window, started in turn in the same wineserver. A window counts as
// shown once it is visible; both are found the same way, by their title "Form1".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ProgramPath.h"
#include "TempDir.h"
#include "Timings.h"

namespace {

constexpr DWORD StartTimeoutMs = 30000;  // a cold Wine process start can take seconds
constexpr DWORD PollMs = 1;
constexpr int WarmUpRuns = 2;
constexpr int DefaultRuns = 15;

// The visible top-level "Form1" of the process, or null.
HWND ShownForm(DWORD ProcessId) {
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, L"Form1"); window != nullptr;
       window = FindWindowExW(nullptr, window, nullptr, L"Form1")) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == ProcessId && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Starts Program in Folder and returns the milliseconds until its form is shown; then closes
// it as the frame's close button does and waits for it to end.
double TimeToShown(const std::wstring& Program, const std::wstring& Folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + Program + L"\"";
  const double start = winbench::NowMilliseconds();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Folder.c_str(), &startup, &process)) {
    throw std::runtime_error("cannot start a program");
  }
  HWND form = nullptr;
  double shown = 0.0;
  const DWORD deadline = GetTickCount() + StartTimeoutMs;
  while ((form = ShownForm(process.dwProcessId)) == nullptr && GetTickCount() < deadline) {
    if (WaitForSingleObject(process.hProcess, PollMs) == WAIT_OBJECT_0) break;
  }
  shown = winbench::NowMilliseconds();
  if (form != nullptr) PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, StartTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, StartTimeoutMs);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (form == nullptr) throw std::runtime_error("a program showed no window");
  return shown - start;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : DefaultRuns;
  try {
    const testsupport::TempDir folder;
    const std::wstring where = folder.Path().wstring();
    const std::wstring imaview = testsupport::WideProgramBeside(IMAVIEW_EXE);
    const std::wstring floor = testsupport::WideProgramBeside(L"startup-floor.exe");
    for (int i = 0; i < WarmUpRuns; ++i) {
      TimeToShown(imaview, where);
      TimeToShown(floor, where);
    }
    winbench::Timings imaviewTimes;
    winbench::Timings floorTimes;
    winbench::Timings ratios;
    for (int i = 0; i < runs; ++i) {
      const double program = TimeToShown(imaview, where);
      const double bare = TimeToShown(floor, where);
      imaviewTimes.Add(program);
      floorTimes.Add(bare);
      ratios.Add(program / bare);
    }
    winbench::Report("start -> main window shown", "imaview.exe", imaviewTimes,
                     "bare Win32 window (startup-floor)", floorTimes, ratios);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "startup bench: %s\n", E.what());
    return 1;
  }
  return 0;
}
