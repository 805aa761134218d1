#pragma once

#include <string>
#include <typeinfo>

namespace vcl::detail {

// A class's name for messages, "ui::TForm1" rather than the compiler's encoding where that is
// the common one of GCC and clang (a plain or nested name); anything else as the compiler gives it.
std::string ReadableTypeName(const std::type_info& Type);

}  // namespace vcl::detail
