// Starts a program as a shell would with a given show state, waits for it and ends with its
// exit code:
//
//   show-state-launcher SHOW PROGRAM [ARGUMENTS...]
//
// SHOW is the number for STARTUPINFO.wShowWindow, passed with STARTF_USESHOWWINDOW, or "none"
// for a start without that flag. A failed start ends with LaunchFailed.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr int LaunchFailed = 120;

// One argument quoted so that the child's C runtime splits it back out unchanged.
std::wstring Quote(const std::wstring& Argument) {
  if (!Argument.empty() && Argument.find_first_of(L" \t\"") == std::wstring::npos) return Argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : Argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: show-state-launcher SHOW|none PROGRAM [ARGUMENTS...]\n");
    return LaunchFailed;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (std::wcscmp(argv[1], L"none") != 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(std::wcstoul(argv[1], nullptr, 10));
  }
  std::wstring commandLine;
  for (int i = 2; i < argc; ++i) commandLine += (i > 2 ? L" " : L"") + Quote(argv[i]);

  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    std::fwprintf(stderr, L"show-state-launcher: cannot start %ls (error %lu)\n", argv[2],
                  ::GetLastError());
    return LaunchFailed;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = LaunchFailed;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
