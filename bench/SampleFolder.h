#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "image/ImageConstants.h"

namespace bench {

// A temp folder holding a full-size 1.ima whose samples are all 0x0800: a uniform
// mid-grey picture, (128, 128, 128) on screen. Removed with everything in it.
class SampleFolder {
 public:
  static constexpr std::uint8_t SampleHigh = 0x08;
  static constexpr std::uint8_t Grey = 0x80;

  SampleFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "imaview-bench-ui-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
    std::ofstream file(path_ / image::SampleFileName, std::ios::binary);
    for (int i = 0; i < image::ImageSide * image::ImageSide; ++i) {
      file.put(static_cast<char>(SampleHigh)).put(0);
    }
    if (!file) throw std::runtime_error("cannot write the sample file in " + path_.string());
  }
  ~SampleFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SampleFolder(const SampleFolder&) = delete;
  SampleFolder& operator=(const SampleFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
