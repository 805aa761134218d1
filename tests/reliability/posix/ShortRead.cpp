// Linux's system files announce a page and deliver what they hold, here a few bytes: a real file
// whose reading ends early, as one cut short by another system would. 1.ima links to one.
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "SampleFileFaults.h"
#include "image/ImageConstants.h"

namespace reliability {

Held ShortRead() {
  const char* const systemFile = "/sys/devices/system/cpu/online";
  struct stat info {};
  if (::stat(systemFile, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    throw std::runtime_error(std::string("no file here reads short: ") + systemFile);
  std::filesystem::create_symlink(systemFile, image::SampleFileName);
  return nullptr;
}

}  // namespace reliability
