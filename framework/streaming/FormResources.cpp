#include "framework/streaming/FormResources.h"

#include <map>

namespace vcl {

namespace {

// A function-local table: registrars run during static initialisation, in any order.
std::map<std::string, std::string>& Resources() {
  static std::map<std::string, std::string> resources;
  return resources;
}

FormResourceReader reader = nullptr;

}  // namespace

void SetFormResourceReader(FormResourceReader Reader) {
  reader = Reader;
}

void RegisterFormResource(const std::string& ClassName, const std::string& Text) {
  Resources()[ClassName] = Text;
}

const std::string* FindFormResource(const std::string& ClassName) {
  auto& resources = Resources();
  if (const auto found = resources.find(ClassName); found != resources.end()) {
    return &found->second;
  }
  std::string text;
  if (reader == nullptr || !reader(ClassName, text)) return nullptr;
  return &(resources[ClassName] = std::move(text));
}

}  // namespace vcl
