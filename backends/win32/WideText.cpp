/*
 * Converts text in two passes: the first call measures the result, the second fills a string of
 * exactly that length.
 */
#include "backends/win32/WideText.h"

#include "backends/win32/Win32.h"

namespace vcl::win32 {

std::wstring Widen(std::string_view Text) {
  // The conversion call treats a length of zero as an error, so empty text returns early.
  if (Text.empty()) return {};
  const int size = static_cast<int>(Text.size());
  // With an explicit size no terminator is counted: the two bytes of "é" give a length of 1.
  const int length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view Text) {
  if (Text.empty()) return {};
  const int size = static_cast<int>(Text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace vcl::win32
