#pragma once

#include <string>
#include <string_view>

namespace vcl {

// The error box's text: Message, with "." appended when it is not empty and the code of its
// last byte, taken as unsigned, lies above that of "." (0x2E).
std::string ErrorBoxText(std::string_view Message);

// The default application title for an executable path: the file name without its directory,
// cut at its first ".", with every character after the first lower-cased (Unicode's simple
// mapping, code point by code point; bytes that are not UTF-8 stay as they are).
std::string TitleFromExecutable(std::string_view Path);
// The application's id for the desktop (the desktop entry's name, which docks match): the
// executable's file name without its directory, cut at its first ".", as it is.
std::string IdFromExecutable(std::string_view Path);

}  // namespace vcl
