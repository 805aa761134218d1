#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// The parse tree of a form description.

struct DfmValue {
  enum class Kind { Integer, String, Identifier, Boolean, Set };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;  // String: the decoded text (UTF-8); Identifier: the name, dotted if so written
  bool boolean = false;
  std::vector<std::string> set;  // Set: the element names in written order
  int line = 0;
};

struct DfmProperty {
  std::string name;  // dotted, e.g. Font.Height
  DfmValue value;
  int line = 0;
};

struct DfmObject {
  std::string name, className;
  int line = 0;
  std::vector<DfmProperty> properties;
  std::vector<DfmObject> children;
};

}  // namespace vcl
