/*
 * Converts between UTF-8 and UTF-16 in two API calls each way, one to measure and one to fill.
 */
#include "WideText.h"

#include <windows.h>

namespace testsupport {

std::wstring Widened(const std::string& Text) {
  // The length is passed explicitly, so no terminator is counted and embedded nulls are converted
  // too. Empty text gives size 0 and an empty result.
  const int size = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), wide.data(), size);
  return wide;
}

std::string Narrowed(const std::wstring& Text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace testsupport
