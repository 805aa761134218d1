#pragma once

#include <string>

namespace vcl {

// Form descriptions carried by the program, by class name. The generated sources of
// imaview_add_form_resource register theirs at start-up.
void RegisterFormResource(const std::string& ClassName, const std::string& Text);

// The description registered for ClassName, or null.
const std::string* FindFormResource(const std::string& ClassName);

}  // namespace vcl
