/*
 * Starts a child process with its output and error on one pipe, reads that pipe to its end, then
 * waits for the exit code. Quoting follows the Windows argument rules, and text crosses to UTF-16
 * at the API calls.
 */
#include "ShellCommand.h"

#include <windows.h>

#include <array>

#include "ProgramPath.h"
#include "WideText.h"

namespace testsupport {

namespace {

// A kernel handle, closed with the object.
class Handle {
 public:
  explicit Handle(HANDLE Value = nullptr) : value_(Value) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE Get() const { return value_; }
  // Lets an API call store a handle directly; a handle already held would be overwritten without
  // being closed, so the object must be empty.
  HANDLE* Out() { return &value_; }
  void Reset() {
    if (value_ != nullptr && value_ != INVALID_HANDLE_VALUE) CloseHandle(value_);
    value_ = nullptr;
  }

 private:
  HANDLE value_;
};

}  // namespace

CommandResult RunCommand(const std::string& Command) {
  CommandResult result;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle readEnd;
  Handle writeEnd;
  if (!CreatePipe(readEnd.Out(), writeEnd.Out(), &inherited, 0)) return result;
  // Both ends were created inheritable; the child needs only the write end.
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = writeEnd.Get();
  PROCESS_INFORMATION started{};
  // CreateProcessW may modify the command line, so it gets a writable buffer of its own.
  std::wstring commandLine = Widened(Command);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &started))
    return result;
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  writeEnd.Reset();  // the pipe ends when the child's copies close

  std::array<char, 4096> chunk{};
  DWORD n = 0;
  // Once the last write end closes, ReadFile fails and the loop stops. Reading comes before the
  // wait, because a child blocked on a full pipe would never exit.
  while (ReadFile(readEnd.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr) &&
         n > 0)
    result.Output.append(chunk.data(), n);
  // Read as text, as popen's "r" is: line ends become "\n".
  for (std::size_t at = result.Output.find("\r\n"); at != std::string::npos;
       at = result.Output.find("\r\n", at))
    result.Output.erase(at, 1);
  DWORD code = 0;
  if (WaitForSingleObject(process.Get(), INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(process.Get(), &code))
    result.ExitCode = static_cast<int>(code);
  return result;
}

// The quoting CommandLineToArgvW and the C runtime undo: backslashes count only before a quote.
std::string ShellQuote(const std::string& Text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : Text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one more escapes the quote: one backslash and a
    // quote become three backslashes and a quote. Before other characters they stay as they are.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // The closing quote follows these, so a trailing backslash becomes two and does not escape it.
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

std::string ProgramBeside(const std::string& FileName) {
  return Narrowed(WideProgramBeside(Widened(FileName)));
}

}  // namespace testsupport
