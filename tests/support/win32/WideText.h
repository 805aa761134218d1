#pragma once

#include <string>

namespace testsupport {

// UTF-8 to the system's UTF-16, and back, for the tests' own calls to the Windows API.
std::wstring Widened(const std::string& Text);
std::string Narrowed(const std::wstring& Text);

}  // namespace testsupport
