#pragma once

#include <string>

namespace vcl::detail {

// A value of the wrong kind; the binder turns it into a message naming the property.
struct ValueKindError {
  std::string expected;  // "an integer", "a colour" ...
};

}  // namespace vcl::detail
