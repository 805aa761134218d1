#include "framework/streaming/FormResources.h"

#include <map>

namespace vcl {

namespace {

// A function-local table: registrars run during static initialisation, in any order.
std::map<std::string, std::string>& Resources() {
  static std::map<std::string, std::string> resources;
  return resources;
}

}  // namespace

void RegisterFormResource(const std::string& ClassName, const std::string& Text) {
  Resources()[ClassName] = Text;
}

const std::string* FindFormResource(const std::string& ClassName) {
  const auto& resources = Resources();
  const auto found = resources.find(ClassName);
  return found == resources.end() ? nullptr : &found->second;
}

}  // namespace vcl
