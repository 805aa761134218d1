// Prints what Windows itself reads from a shortcut, for the Windows package check:
//   shell-link-info <file.lnk>   its target, its working folder and its icon as
//                                "<file>,<index>", one a line
//   shell-link-info folders      the user's Documents, Start-menu programs and the
//                                Program Files folders, one a line
// Paths are written in UTF-8. Exit code 1 when the shortcut cannot be read.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

void PrintLine(const wchar_t* Text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, Text, -1, utf8.data(), bytes, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
}

bool PrintFolder(int Id) {
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, Id, nullptr, SHGFP_TYPE_CURRENT, path))) return false;
  PrintLine(path);
  return true;
}

// COM interfaces released on every path.
template <typename T>
struct Com {
  T* Ptr = nullptr;
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (Ptr) Ptr->Release();
  }
};

bool PrintShortcut(const wchar_t* File) {
  Com<IShellLinkW> link;
  Com<IPersistFile> persist;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.Ptr))) ||
      FAILED(link.Ptr->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.Ptr))) ||
      FAILED(persist.Ptr->Load(File, STGM_READ))) {
    return false;
  }
  wchar_t target[MAX_PATH];
  wchar_t folder[MAX_PATH];
  wchar_t icon[MAX_PATH];
  int iconIndex = 0;
  if (FAILED(link.Ptr->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link.Ptr->GetWorkingDirectory(folder, MAX_PATH)) ||
      FAILED(link.Ptr->GetIconLocation(icon, MAX_PATH, &iconIndex))) {
    return false;
  }
  PrintLine(target);
  PrintLine(folder);
  PrintLine((std::wstring(icon) + L"," + std::to_wstring(iconIndex)).c_str());
  return true;
}

}  // namespace

int wmain(int Count, wchar_t** Args) {
  if (Count != 2) {
    std::fprintf(stderr, "usage: shell-link-info <file.lnk> | folders\n");
    return 2;
  }
  // Unix line ends: the check reads the lines in bash.
  _setmode(_fileno(stdout), _O_BINARY);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const bool done = std::wstring(Args[1]) == L"folders"
                        ? PrintFolder(CSIDL_PERSONAL) && PrintFolder(CSIDL_PROGRAMS) &&
                              PrintFolder(CSIDL_PROGRAM_FILES)
                        : PrintShortcut(Args[1]);
  CoUninitialize();
  return done ? 0 : 1;
}
