#pragma once

#include <string>

namespace vcl {

// The texts the program carries, by name: its form descriptions (by class name) and its icon
// ("MAINICON"). The generated sources of imaview_add_program_resource register theirs at
// start-up.
void RegisterProgramResource(const std::string& Name, const std::string& Text);

// Where texts not registered come from: the platform's own resources, for example. Returns
// whether it found one and stored it in Text.
using ProgramResourceReader = bool (*)(const std::string& Name, std::string& Text);
void SetProgramResourceReader(ProgramResourceReader Reader);

// The text registered under Name, else the one the reader finds, or null.
const std::string* FindProgramResource(const std::string& Name);

}  // namespace vcl
