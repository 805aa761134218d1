#include "framework/PublishedClass.h"

#include <map>

namespace vcl::detail {
namespace {
std::map<std::type_index, PublishedClass>& Registry() {
  static std::map<std::type_index, PublishedClass> registry;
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
