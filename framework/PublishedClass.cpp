#include "framework/PublishedClass.h"

#include <unordered_map>

namespace vcl::detail {
namespace {
// Hashed, not ordered: where type names are not merged (mingw), type_info::before orders a type
// of an anonymous namespace by address but others by name, which is no ordering a map can use.
std::unordered_map<std::type_index, PublishedClass>& Registry() {
  static std::unordered_map<std::type_index, PublishedClass> registry;
  return registry;
}
}  // namespace

void RegisterPublishedClass(std::type_index Type, PublishedClass Class) {
  Registry().insert_or_assign(Type, std::move(Class));
}

const PublishedClass* FindPublishedClass(std::type_index Type) {
  auto it = Registry().find(Type);
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace vcl::detail
