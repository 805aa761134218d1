#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

// The running executable's full path (GetModuleFileNameW), however long.
std::wstring ExecutablePath();

// The application's default title: the file name without its directory, cut at its first '.',
// the first character unchanged and the rest lower-cased. "C:\x\ImaView.exe" gives "Imaview".
std::wstring TitleFromPath(std::wstring_view Path);

}  // namespace vcl::win32
