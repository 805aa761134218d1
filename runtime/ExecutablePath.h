#pragma once

#include <string>

namespace runtime {

// The running program's own file, as a UTF-8 path; empty when the system does not say.
std::string ExecutablePath();

}  // namespace runtime
