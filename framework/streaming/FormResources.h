#pragma once

#include <string>

namespace vcl {

// Form descriptions carried by the program, by class name. The generated sources of
// imaview_add_form_resource register theirs at start-up.
void RegisterFormResource(const std::string& ClassName, const std::string& Text);

// Where descriptions not registered come from: the platform's own resources, for example.
// Returns whether it found one and stored it in Text.
using FormResourceReader = bool (*)(const std::string& ClassName, std::string& Text);
void SetFormResourceReader(FormResourceReader Reader);

// The description registered for ClassName, else the one the reader finds, or null.
const std::string* FindFormResource(const std::string& ClassName);

}  // namespace vcl
