/*
 * Finds a form's description in the running executable's resources and copies it into the caller's
 * string, which stays untouched on failure.
 */
#include "backends/win32/ModuleResources.h"

#include "backends/win32/WideText.h"
#include "backends/win32/Win32.h"

namespace vcl::win32 {

bool ReadFormResource(const std::string& ClassName, std::string& Text) {
  std::wstring name = Widen(ClassName);
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return false;
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return false;
  // The length comes from the resource itself, as its data need not end in a null.
  Text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
  return true;
}

}  // namespace vcl::win32
