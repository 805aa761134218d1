#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "ProgramPath.h"

namespace {

// Runs CommandLine and returns its exit code, or -1 when it could not start.
long RunAndWait(std::wstring CommandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hProcess);
  return static_cast<long>(exitCode);
}

// The launcher and its child are built beside this test.
std::wstring Beside(const wchar_t* Name) {
  return L"\"" + testsupport::WideProgramBeside(Name) + L"\"";
}

// The launcher hands the child the show state it was given, or none at all.
TEST(ShowStateLauncher, ChildSeesTheShowStateItWasGiven) {
  const std::wstring launcher = Beside(L"show-state-launcher.exe") + L" ";
  const std::wstring child = L" " + Beside(L"startup-show-state.exe");
  for (const long show : {0L, 3L, 7L}) {
    EXPECT_EQ(RunAndWait(launcher + std::to_wstring(show) + child), show);
  }
  EXPECT_EQ(RunAndWait(launcher + L"none" + child), SW_SHOWDEFAULT);
}

}  // namespace
