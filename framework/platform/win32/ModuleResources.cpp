#include "framework/platform/ModuleResources.h"

#include "framework/Windows.h"

namespace vcl::detail {

bool ReadModuleResource(const std::string& Name, std::string& Text) {
  // Resource names are ASCII here (class names, MAINICON): the upper case Windows keeps them in.
  std::wstring name(Name.begin(), Name.end());
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return false;
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return false;
  Text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
  return true;
}

}  // namespace vcl::detail
