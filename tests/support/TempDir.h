#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& Name) const { return path_ / Name; }

  // Writes Bytes to Name inside the directory and returns its path.
  std::filesystem::path Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
