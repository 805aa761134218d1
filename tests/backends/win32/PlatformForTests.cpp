#include "PlatformForTests.h"

#include "backends/PickBackend.h"

namespace fwtest {

// What the tests watch of the system's windows they read through the API (ErrorBoxWatch.cpp):
// the backend needs no wrapping.
std::unique_ptr<vcl::backend::Backend> PlatformForTests() {
  return vcl::backend::PickBackend();
}

}  // namespace fwtest
