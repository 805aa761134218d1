/*
 * Cuts the running executable's path after its last separator, appends Relative and turns every
 * slash into a backslash.
 */
#include "ProgramPath.h"

#include <windows.h>

namespace testsupport {

std::wstring WideProgramBeside(const std::wstring& Relative) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + Relative;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

}  // namespace testsupport
