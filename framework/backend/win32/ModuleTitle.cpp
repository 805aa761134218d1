#include "framework/backend/win32/ModuleTitle.h"

#include "framework/backend/win32/Win32.h"

namespace vcl::win32 {

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A full buffer means the name was cut; try again with more room.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring TitleFromPath(std::wstring_view Path) {
  const std::size_t slash = Path.find_last_of(L"\\/:");
  std::wstring_view name = slash == std::wstring_view::npos ? Path : Path.substr(slash + 1);
  std::wstring title(name.substr(0, name.find(L'.')));
  // The platform's lower-casing, so letters outside ASCII follow the same rule.
  if (title.size() > 1) CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
  return title;
}

}  // namespace vcl::win32
