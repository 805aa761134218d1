// make-demo-image <output path>: writes the demo picture as a raw sample file.
#include <cstdio>
#include <fstream>

#include "DemoImage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-image <output path>\n");
    return 2;
  }
  const char* path = argv[1];
  const std::vector<std::uint8_t> bytes = samples::DemoImage::Bytes();

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Tested only after close(), which flushes the buffer and may be the first call to fail; a
  // failed open or write also stays set in the stream, so one test covers them.
  if (!file) {
    std::fprintf(stderr, "make-demo-image: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
