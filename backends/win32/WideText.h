#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

// The framework's texts are UTF-8; the platform's are UTF-16.
std::wstring Widen(std::string_view Text);
std::string Narrow(std::wstring_view Text);

}  // namespace vcl::win32
