#pragma once

#include <string>

namespace vcl::detail {

// A text among the program's own resources in the platform's executable format (Windows'
// RCDATA, by upper-cased name): whether there is one, stored in Text. Elsewhere there is none.
bool ReadModuleResource(const std::string& Name, std::string& Text);

}  // namespace vcl::detail
