#include "framework/TypeName.h"

#include <cctype>
#include <string_view>

namespace vcl::detail {
namespace {

// Reads one "<length><identifier>" from Text; false when Text does not start with one.
bool ReadSourceName(std::string_view& Text, std::string& Out) {
  std::size_t digits = 0;
  std::size_t length = 0;
  while (digits < Text.size() && std::isdigit(static_cast<unsigned char>(Text[digits])) != 0) {
    length = length * 10 + static_cast<std::size_t>(Text[digits] - '0');
    if (length > Text.size()) return false;
    ++digits;
  }
  if (digits == 0 || length == 0 || digits + length > Text.size()) return false;
  const std::string_view identifier = Text.substr(digits, length);
  // GCC and clang name every anonymous namespace so.
  Out += identifier.starts_with("_GLOBAL__N") ? "(anonymous namespace)" : identifier;
  Text.remove_prefix(digits + length);
  return true;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& Type) {
  const std::string_view mangled = Type.name();
  std::string_view rest = mangled;
  std::string name;
  // Nested names are "N" <names> "E", a plain one is a single <name>; "St" stands for "std::"
  // before either's first name, and an ABI tag ("B5cxx11") may follow a name.
  const bool nested = rest.starts_with('N') && rest.ends_with('E');
  if (nested) rest = rest.substr(1, rest.size() - 2);
  if (rest.starts_with("St")) {
    name = "std";
    rest.remove_prefix(2);
  }
  do {
    if (!name.empty()) name += "::";
    if (!ReadSourceName(rest, name)) return std::string(mangled);
    while (rest.starts_with('B')) {
      std::string tag;
      rest.remove_prefix(1);
      if (!ReadSourceName(rest, tag)) return std::string(mangled);
    }
  } while (nested && !rest.empty());
  if (!rest.empty()) return std::string(mangled);
  return name;
}

}  // namespace vcl::detail
