#pragma once

#include <memory>

#include "framework/TApplication.h"

namespace vcl {

// Creates the global Application for its lifetime; the application's forms go with it.
// The framework's main uses one, and so can tests.
class TApplicationScope {
 public:
  TApplicationScope();
  ~TApplicationScope();
  TApplicationScope(const TApplicationScope&) = delete;
  TApplicationScope& operator=(const TApplicationScope&) = delete;

  TApplication& App() const { return *app_; }

 private:
  std::unique_ptr<TApplication> app_;
};

}  // namespace vcl
