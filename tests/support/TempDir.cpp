/*
 * Makes a uniquely named directory, writes files into it and deletes the whole tree on
 * destruction. Either constructor sets path_ only once the directory exists, and throws otherwise.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace testsupport {

#ifdef _WIN32
// No mkdtemp here: try random names until one is new.
TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate =
        std::filesystem::temp_directory_path() / ("imaview-test-" + std::to_string(random()));
    // False means the directory was already there, so a name in use is skipped instead of shared.
    if (std::filesystem::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("no fresh temp directory");
}
#else
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "imaview-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}
#endif

TempDir::~TempDir() {
  // File system errors are dropped here, since an exception leaving a destructor would end the
  // process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& Name,
                                     const std::vector<std::uint8_t>& Bytes) const {
  const auto file = path_ / Name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Bytes.data()),
            static_cast<std::streamsize>(Bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace testsupport
