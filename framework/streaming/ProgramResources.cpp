/*
 * Keeps named texts in one table and asks an installable reader for names the table lacks. A text
 * the reader supplies is stored, so later lookups of it no longer reach the reader.
 */
#include "framework/streaming/ProgramResources.h"

#include <map>

namespace vcl {

namespace {

// A function-local table: registrars run during static initialisation, in any order.
std::map<std::string, std::string>& Resources() {
  static std::map<std::string, std::string> resources;
  return resources;
}

ProgramResourceReader reader = nullptr;

}  // namespace

void SetProgramResourceReader(ProgramResourceReader Reader) {
  reader = Reader;
}

void RegisterProgramResource(const std::string& Name, const std::string& Text) {
  Resources()[Name] = Text;
}

const std::string* FindProgramResource(const std::string& Name) {
  auto& resources = Resources();
  if (const auto found = resources.find(Name); found != resources.end()) {
    return &found->second;
  }
  std::string text;
  // A miss is not remembered: the next lookup of the same name asks the reader again.
  if (reader == nullptr || !reader(Name, text)) return nullptr;
  // Map entries stay put when others are added, so the returned pointer outlives later insertions.
  return &(resources[Name] = std::move(text));
}

}  // namespace vcl
