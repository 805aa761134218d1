#pragma once

#include <memory>

#include "framework/backend/Backend.h"

namespace fwtest {

// The backend the program would pick here, as the tests that show real windows run on it: on a
// surface platform wrapped in an ObservedBackend, so that they can watch its surfaces.
std::unique_ptr<vcl::backend::Backend> PlatformForTests();

}  // namespace fwtest
