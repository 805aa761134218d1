// libFuzzer target: arbitrary contents of 1.ima go through the click's own steps (load into a
// memory stream, copy into a buffer of exactly the file's size, decode every pixel) from a real
// file in a temporary folder. The outcome must be the full picture of the file's first bytes or
// the short-file error; AddressSanitizer stops any read past the buffer.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "image/DecodeGreyImage.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "runtime/Exception.h"
#include "runtime/TMemoryStream.h"
#include "runtime/UniqueFd.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "loader fuzzer: %s\n", What.c_str());
  std::abort();
}

// The folder that holds 1.ima, made the current directory like the viewer's, removed at exit.
class SampleFolder {
 public:
  SampleFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "imaview-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~SampleFolder() {
    std::error_code ignored;
    std::filesystem::current_path(path_.parent_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  SampleFolder(const SampleFolder&) = delete;
  SampleFolder& operator=(const SampleFolder&) = delete;

 private:
  std::filesystem::path path_;
};

void WriteSampleFile(const std::uint8_t* Data, std::size_t Size) {
  // A new file each time: ext4 flushes a truncated file to disk at close, which would make the
  // run wait on the disk.
  if (::unlink(image::SampleFileName) != 0 && errno != ENOENT) Fail("cannot remove 1.ima");
  runtime::UniqueFd file(
      ::open(image::SampleFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!file) Fail("cannot write 1.ima");
  for (std::size_t done = 0; done < Size;) {
    const ssize_t n = ::write(file.Get(), Data + done, Size - done);
    if (n <= 0) Fail("cannot write 1.ima");
    done += static_cast<std::size_t>(n);
  }
}

std::string ShortFileMessage(std::size_t Size) {
  return "1.ima holds " + std::to_string(Size) + " bytes; a 256 x 256 picture needs 131072";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static SampleFolder folder;
  WriteSampleFile(Data, Size);

  int pixels = 0;
  try {
    // The steps of TForm1::Button1Click, with the bitmap replaced by a check of each pixel.
    std::unique_ptr<runtime::TMemoryStream> stream(new runtime::TMemoryStream);
    stream->LoadFromFile(image::SampleFileName);
    if (stream->Size() != static_cast<std::int64_t>(Size)) Fail("the stream lost bytes");
    const auto size = static_cast<std::int32_t>(stream->Size());
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[static_cast<std::size_t>(size)]);
    stream->Read(buffer.get(), size);

    image::DecodeGreyImage(buffer.get(), size, [&](int x, int y, std::uint8_t grey) {
      if (x != pixels % image::ImageSide || y != pixels / image::ImageSide)
        Fail("pixel out of file order");
      const std::size_t k = 2 * static_cast<std::size_t>(pixels);
      if (grey != image::SampleToGrey(Data[k], Data[k + 1])) Fail("wrong grey level");
      ++pixels;
    });
  } catch (const runtime::Exception& E) {
    if (Size >= static_cast<std::size_t>(image::SampleBytes))
      Fail("a full file refused: " + E.Message());
    if (E.Message() != ShortFileMessage(Size)) Fail("unexpected error: " + E.Message());
    if (pixels != 0) Fail("a short file produced pixels");
    return 0;
  }
  if (pixels != image::ImageSide * image::ImageSide) Fail("an incomplete picture");
  return 0;
}
