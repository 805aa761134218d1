/*
 * Wraps the backend that PickBackend chooses in an ObservedBackend for the tests.
 */
#include "ObservedBackend.h"
#include "PlatformForTests.h"
#include "backends/PickBackend.h"

namespace fwtest {

std::unique_ptr<vcl::backend::Backend> PlatformForTests() {
  return std::make_unique<ObservedBackend>(vcl::backend::PickBackend());
}

}  // namespace fwtest
