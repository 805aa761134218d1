#include "framework/platform/ModuleResources.h"

namespace vcl::detail {

// An ELF program carries its texts as registered resources, none in its file format.
bool ReadModuleResource(const std::string&, std::string&) {
  return false;
}

}  // namespace vcl::detail
