#pragma once

#include <string>

#include "framework/streaming/PropertyTable.h"

namespace vcl {
class TComponent;
}

namespace vcl::detail {

// A class a form description may name: how to create it and which properties it stores.
struct ComponentClass {
  const char* name;
  // The new component belongs to Owner.
  TComponent& (*create)(TComponent& Owner);
  const PropertyTable& properties;
};

// nullptr for a class the framework does not know (names compare case-insensitively).
const ComponentClass* FindComponentClass(const std::string& Name);

// The properties of a form itself.
const PropertyTable& FormProperties();

}  // namespace vcl::detail
