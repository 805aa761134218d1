#pragma once

#include <memory>

#include "backends/headless/Backend.h"
#include "backends/headless/Surface.h"
#include "framework/TForm.h"
#include "framework/backend/Backend.h"
#include "framework/drawn/FormView.h"

namespace fwtest {

// The headless backend installed for a test's lifetime, with the ways in to its windows.
class HeadlessScope {
 public:
  HeadlessScope() : HeadlessScope(std::make_unique<vcl::headless::Backend>()) {}

  vcl::headless::Backend& Backend() const { return *backend_; }

  // The window the core draws Form in.
  static vcl::headless::Surface& SurfaceOf(const vcl::TForm& Form) {
    return dynamic_cast<vcl::headless::Surface&>(
        dynamic_cast<const vcl::drawn::FormView&>(Form.FormView()).Surface());
  }

 private:
  explicit HeadlessScope(std::unique_ptr<vcl::headless::Backend> Installed)
      : backend_(Installed.get()), scope_(std::move(Installed)) {}

  vcl::headless::Backend* backend_;  // owned by the scope
  vcl::backend::BackendScope scope_;
};

}  // namespace fwtest
