#pragma once

#include <filesystem>

namespace testsupport {

// Makes Folder the current directory until it goes, as the program runs in the user's folder;
// a failing check cannot leave the tests after it in the wrong place.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& Folder);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace testsupport
