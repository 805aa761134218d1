/*
 * Switches the process-wide current directory and restores it on destruction, so nested instances
 * must end in reverse order.
 */
#include "CurrentDirectory.h"

#include <system_error>

namespace testsupport {

CurrentDirectory::CurrentDirectory(const std::filesystem::path& Folder)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(Folder);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace testsupport
