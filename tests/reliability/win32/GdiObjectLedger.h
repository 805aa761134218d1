#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win32/ImportedFunction.h"

namespace reliability {

// While it lives, keeps the books on the GDI objects the executable makes and deletes: its
// imports of gdi32's object makers, DeleteObject and DeleteDC are redirected through here, and
// so are user32's lent DCs (GetDC and BeginPaint against ReleaseDC and EndPaint). Windows
// counts a process's objects itself (GetGuiResources); Wine answers 0, so this count is the one
// that shows a leak there. Only what the executable's own code calls is seen, not what system
// DLLs make inside. One ledger at a time.
class GdiObjectLedger {
 public:
  GdiObjectLedger();
  ~GdiObjectLedger();
  GdiObjectLedger(const GdiObjectLedger&) = delete;
  GdiObjectLedger& operator=(const GdiObjectLedger&) = delete;

  // The imports redirected: those of the known makers and deleters the executable has.
  const std::vector<std::string>& Watched() const { return watched_; }

  // Objects made while the ledger lives, those of them deleted again, and those still live.
  std::int64_t Made() const;
  std::int64_t Deleted() const;
  int Live() const;
  // Deletions that failed on an object made here (it stays live), and successful ones of
  // objects made before the ledger or of stock objects.
  int FailedDeletes() const;
  int OtherDeletes() const;
  // DCs lent by GetDC or BeginPaint and not yet given back.
  int LentDcs() const;

 private:
  std::vector<std::unique_ptr<ImportedFunction>> redirects_;
  std::vector<std::string> watched_;
};

}  // namespace reliability
