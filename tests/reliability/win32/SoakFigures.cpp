// What the Windows soak reads of the running program, a process of its own that it cannot ask:
//   imaview-soak-figures.exe NAME.exe
// prints "private_bytes=N gdi_objects=N user_objects=N" for the one process running NAME.exe,
// and exits 1 with a message when there is none, or more than one, or it cannot be read.
// The object counts are GetGuiResources', which Wine answers with 0.
#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct CloseHandleDeleter {
  void operator()(HANDLE Handle) const { CloseHandle(Handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseHandleDeleter>;

std::vector<DWORD> ProcessesNamed(const wchar_t* Name) {
  std::vector<DWORD> found;
  const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (snapshot.get() == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, Name) == 0) found.push_back(entry.th32ProcessID);
  }
  return found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imaview-soak-figures NAME.exe\n");
    return 1;
  }
  const std::vector<DWORD> found = ProcessesNamed(argv[1]);
  if (found.size() != 1) {
    std::fprintf(stderr, "imaview-soak-figures: %zu processes run %ls, not one\n", found.size(),
                 argv[1]);
    return 1;
  }
  const UniqueHandle process(
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, found.front()));
  // PagefileUsage is the commit charge: the private bytes (the _EX form's PrivateUsage is the
  // same figure, but Wine fills only this one, with the process's anonymous resident memory).
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (!process || !GetProcessMemoryInfo(process.get(), &memory, sizeof memory)) {
    std::fprintf(stderr, "imaview-soak-figures: cannot read the memory of %ls (error %lu)\n",
                 argv[1], GetLastError());
    return 1;
  }
  std::printf("private_bytes=%llu gdi_objects=%lu user_objects=%lu\n",
              static_cast<unsigned long long>(memory.PagefileUsage),
              GetGuiResources(process.get(), GR_GDIOBJECTS),
              GetGuiResources(process.get(), GR_USEROBJECTS));
  return 0;
}
