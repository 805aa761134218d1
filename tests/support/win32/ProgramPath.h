#pragma once

#include <string>

namespace testsupport {

// Relative (a file name, or a path with '/' or '\\') taken from the running executable's own
// folder, with Windows separators. Tests and benchmarks find the programs the build put next
// to them this way: a path the build knows is of no use under Wine.
std::wstring WideProgramBeside(const std::wstring& Relative);

}  // namespace testsupport
