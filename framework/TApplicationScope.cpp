/*
 * Keeps the global pointer set until the application's destructor, which may run form closing
 * code, has finished.
 */
#include "framework/TApplicationScope.h"

namespace vcl {

TApplicationScope::TApplicationScope() : app_(std::make_unique<TApplication>()) {
  Application = app_.get();
}

TApplicationScope::~TApplicationScope() {
  app_.reset();
  Application = nullptr;
}

}  // namespace vcl
