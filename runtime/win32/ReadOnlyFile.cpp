#include "runtime/ReadOnlyFile.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/EFOpenError.h"
#include "runtime/win32/UniqueHandle.h"

namespace runtime {
namespace {

// The name in UTF-16; empty when it is not UTF-8, since no file could then be meant.
std::wstring Widen(const std::string& Text) {
  if (Text.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(),
                                           static_cast<int>(Text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), static_cast<int>(Text.size()),
                        wide.data(), length);
  return wide;
}

HANDLE AsHandle(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& FileName) {
  const std::wstring name = Widen(FileName);
  if (name.empty() || name.find(L'\0') != std::wstring::npos) throw EFOpenError(FileName);

  // Sharing reads only: a handle open for writing makes this fail with a sharing violation,
  // and no writer gets in while we hold the file. A directory fails here with access denied.
  UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                  nullptr));
  if (!file) throw EFOpenError(FileName);

  // A pipe or a device has no size to announce.
  LARGE_INTEGER size{};
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.Get(), &size)) {
    throw EFOpenError(FileName);
  }
  size_ = size.QuadPart;
  handle_ = reinterpret_cast<std::intptr_t>(file.Release());
}

std::int64_t ReadOnlyFile::ReadSome(void* Buffer, std::size_t Count) noexcept {
  const auto ask = static_cast<DWORD>(std::min<std::size_t>(Count, MAXDWORD));
  DWORD got = 0;
  if (!::ReadFile(AsHandle(handle_), Buffer, ask, &got, nullptr)) return -1;
  return got;
}

void ReadOnlyFile::Close() noexcept {
  if (handle_ != -1) ::CloseHandle(AsHandle(std::exchange(handle_, -1)));
}

}  // namespace runtime
