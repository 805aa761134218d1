/*
 * Swaps one function pointer in the running executable's import table and later puts it back. The
 * constructor walks the loaded PE headers to the entry, saves the address found there and stores
 * the replacement over it; the destructor stores the saved address again. Redirections of the same
 * import must end newest first, because a later one saves the earlier one's replacement as its
 * original.
 */
#include "win32/ImportedFunction.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace reliability {
namespace {

// Writes Value into Entry, which lies in the read-only import table; false when it cannot.
bool Store(std::uintptr_t* Entry, std::uintptr_t Value) noexcept {
  DWORD protection = 0;
  if (!VirtualProtect(Entry, sizeof *Entry, PAGE_READWRITE, &protection)) return false;
  *Entry = Value;
  // VirtualProtect fails when its last argument is null, so protection also receives the old
  // value, which is not needed here.
  VirtualProtect(Entry, sizeof *Entry, protection, &protection);
  return true;
}

// The executable's import table entry for Dll's Name, or null.
std::uintptr_t* FindEntry(const char* Dll, const char* Name) {
  auto* const base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* module = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       module->Name != 0; ++module) {
    if (_stricmp(reinterpret_cast<const char*>(base + module->Name), Dll) != 0) continue;
    // The loader overwrites FirstThunk with addresses, so names are read from the parallel
    // OriginalFirstThunk; both pointers must advance together.
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++entries) {
      // An import by ordinal holds a number, not the offset of a name to follow.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), Name) == 0)
        return reinterpret_cast<std::uintptr_t*>(&entries->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

ImportedFunction::ImportedFunction(const char* Dll, const char* Name, Function Replacement)
    : entry_(FindEntry(Dll, Name)), original_(entry_ != nullptr ? *entry_ : 0) {
  // A throw here or below leaves the entry unchanged, and the destructor does not run.
  if (entry_ == nullptr)
    throw std::runtime_error(std::string("the executable does not import ") + Name);
  if (!Store(entry_, reinterpret_cast<std::uintptr_t>(Replacement)))
    throw std::runtime_error("the import table cannot be written");
}

ImportedFunction::~ImportedFunction() {
  Store(entry_, original_);
}

bool ImportedFunction::Imported(const char* Dll, const char* Name) {
  return FindEntry(Dll, Name) != nullptr;
}

}  // namespace reliability
