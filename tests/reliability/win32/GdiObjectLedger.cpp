#include "win32/GdiObjectLedger.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace reliability {
namespace {

// The books, which the replacements below keep.
struct Books {
  std::unordered_set<const void*> live;
  std::unordered_multiset<const void*> lent;
  std::int64_t made = 0;
  std::int64_t deleted = 0;
  int failedDeletes = 0;
  int otherDeletes = 0;
};
Books books;
bool open = false;

void Made(const void* Object) {
  if (Object == nullptr) return;
  books.live.insert(Object);
  ++books.made;
}

void Deleted(const void* Object, bool Succeeded) {
  const bool ours = books.live.contains(Object);
  if (ours && Succeeded) {
    books.live.erase(Object);
    ++books.deleted;
  } else if (ours) {
    ++books.failedDeletes;
  } else if (Succeeded) {
    ++books.otherDeletes;
  }
}

void Lent(const void* Dc) {
  if (Dc != nullptr) books.lent.insert(Dc);
}

void GivenBack(const void* Dc) {
  if (const auto found = books.lent.find(Dc); found != books.lent.end()) books.lent.erase(found);
}

// An import's name as a template argument, so that each import gets its own replacement.
template <std::size_t N>
struct ImportName {
  constexpr ImportName(const char (&Text)[N]) { std::copy_n(Text, N, text); }
  char text[N];
};

// What an import does to the books.
enum class Role { Maker, Deleter, Lender };

// The replacement for one import of type F: the system's function, then the books.
template <ImportName Name, Role What, typename F>
struct Replacement;
template <ImportName Name, Role What, typename R, typename... A>
struct Replacement<Name, What, R(A...)> {
  static inline R(WINAPI* original)(A...) = nullptr;

  static R WINAPI Call(A... Args) {
    if constexpr (What == Role::Deleter) {
      const void* const object[] = {Args...};  // DeleteObject's and DeleteDC's one argument
      const R succeeded = original(Args...);
      Deleted(object[0], succeeded != 0);
      return succeeded;
    } else {
      const R handle = original(Args...);
      if constexpr (What == Role::Maker) {
        Made(handle);
      } else {
        Lent(handle);
      }
      return handle;
    }
  }
};

// ReleaseDC(window, dc) answers 1 when it gave the DC back.
int(WINAPI* originalReleaseDc)(HWND, HDC) = nullptr;
int WINAPI ReleaseDcCall(HWND Window, HDC Dc) {
  const int released = originalReleaseDc(Window, Dc);
  if (released == 1) GivenBack(Dc);
  return released;
}

// EndPaint gives back the DC that BeginPaint lent in the same PAINTSTRUCT.
BOOL(WINAPI* originalEndPaint)(HWND, const PAINTSTRUCT*) = nullptr;
BOOL WINAPI EndPaintCall(HWND Window, const PAINTSTRUCT* Paint) {
  const HDC dc = Paint != nullptr ? Paint->hdc : nullptr;
  const BOOL ended = originalEndPaint(Window, Paint);
  GivenBack(dc);
  return ended;
}

using Redirects = std::vector<std::unique_ptr<ImportedFunction>>;

// Sends the executable's import of Dll's Name to Call, when it has one, and keeps the system's
// function in Original.
template <typename F>
void Redirect(Redirects& Into, std::vector<std::string>& Names, const char* Dll, const char* Name,
              F Call, F& Original) {
  if (!ImportedFunction::Imported(Dll, Name)) return;
  auto redirect = std::make_unique<ImportedFunction>(
      Dll, Name, reinterpret_cast<ImportedFunction::Function>(Call));
  Original = reinterpret_cast<F>(redirect->Original());
  Into.push_back(std::move(redirect));
  Names.emplace_back(Name);
}

// The same for an import of type F whose replacement Role picks. The type comes from decltype,
// so that naming an import here does not make the executable import it.
template <ImportName Name, Role What, typename F>
void Redirect(Redirects& Into, std::vector<std::string>& Names, const char* Dll) {
  using Ours = Replacement<Name, What, F>;
  Redirect(Into, Names, Dll, Name.text, &Ours::Call, Ours::original);
}

}  // namespace

GdiObjectLedger::GdiObjectLedger() {
  if (open) throw std::logic_error("one GDI object ledger at a time");
  books = Books{};
  const char* const gdi = "gdi32.dll";
  const char* const user = "user32.dll";
  auto& into = redirects_;
  auto& names = watched_;
  // What the program calls, and what it might call instead: each only if imported.
  Redirect<"CreateCompatibleDC", Role::Maker, decltype(CreateCompatibleDC)>(into, names, gdi);
  Redirect<"CreateDCW", Role::Maker, decltype(CreateDCW)>(into, names, gdi);
  Redirect<"CreateDIBSection", Role::Maker, decltype(CreateDIBSection)>(into, names, gdi);
  Redirect<"CreateCompatibleBitmap", Role::Maker, decltype(CreateCompatibleBitmap)>(into, names,
                                                                                    gdi);
  Redirect<"CreateBitmap", Role::Maker, decltype(CreateBitmap)>(into, names, gdi);
  Redirect<"CreateDIBitmap", Role::Maker, decltype(CreateDIBitmap)>(into, names, gdi);
  Redirect<"CreateFontIndirectW", Role::Maker, decltype(CreateFontIndirectW)>(into, names, gdi);
  Redirect<"CreateFontW", Role::Maker, decltype(CreateFontW)>(into, names, gdi);
  Redirect<"CreateSolidBrush", Role::Maker, decltype(CreateSolidBrush)>(into, names, gdi);
  Redirect<"CreatePatternBrush", Role::Maker, decltype(CreatePatternBrush)>(into, names, gdi);
  Redirect<"CreateBrushIndirect", Role::Maker, decltype(CreateBrushIndirect)>(into, names, gdi);
  Redirect<"CreatePen", Role::Maker, decltype(CreatePen)>(into, names, gdi);
  Redirect<"ExtCreatePen", Role::Maker, decltype(ExtCreatePen)>(into, names, gdi);
  Redirect<"CreateRectRgn", Role::Maker, decltype(CreateRectRgn)>(into, names, gdi);
  Redirect<"CreateRectRgnIndirect", Role::Maker, decltype(CreateRectRgnIndirect)>(into, names, gdi);
  Redirect<"CreatePalette", Role::Maker, decltype(CreatePalette)>(into, names, gdi);
  Redirect<"DeleteObject", Role::Deleter, decltype(DeleteObject)>(into, names, gdi);
  Redirect<"DeleteDC", Role::Deleter, decltype(DeleteDC)>(into, names, gdi);
  Redirect<"GetDC", Role::Lender, decltype(GetDC)>(into, names, user);
  Redirect<"GetWindowDC", Role::Lender, decltype(GetWindowDC)>(into, names, user);
  Redirect<"GetDCEx", Role::Lender, decltype(GetDCEx)>(into, names, user);
  Redirect<"BeginPaint", Role::Lender, decltype(BeginPaint)>(into, names, user);
  Redirect(into, names, user, "ReleaseDC", &ReleaseDcCall, originalReleaseDc);
  Redirect(into, names, user, "EndPaint", &EndPaintCall, originalEndPaint);
  open = true;
}

GdiObjectLedger::~GdiObjectLedger() {
  // Newest first, each entry back to what it held before.
  while (!redirects_.empty()) redirects_.pop_back();
  open = false;
}

std::int64_t GdiObjectLedger::Made() const {
  return books.made;
}

std::int64_t GdiObjectLedger::Deleted() const {
  return books.deleted;
}

int GdiObjectLedger::Live() const {
  return static_cast<int>(books.live.size());
}

int GdiObjectLedger::FailedDeletes() const {
  return books.failedDeletes;
}

int GdiObjectLedger::OtherDeletes() const {
  return books.otherDeletes;
}

int GdiObjectLedger::LentDcs() const {
  return static_cast<int>(books.lent.size());
}

}  // namespace reliability
