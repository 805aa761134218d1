#pragma once

#include <string>

namespace vcl::win32 {

// A form description linked into the program as RCDATA named after the form's class in
// upper case ("TFORM1"), as the resource compiler stores names. False when there is none.
bool ReadFormResource(const std::string& ClassName, std::string& Text);

}  // namespace vcl::win32
