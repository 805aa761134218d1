// Loading the sample file, against a plain open/read/close of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempDir.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "image/LoadSampleFile.h"
#include "runtime/TMemoryStream.h"

namespace {

// glibc starts by mapping and unmapping each 128 KiB block, and later trims the heap after
// each load, so a load measured alone pays page faults on every round. The program never
// does: freeing a click's 256 KiB picture raises both thresholds for good. Hold them at that
// steady state, so the figures do not depend on which benchmarks ran before.
void HoldAllocatorAtSteadyState() {
  constexpr int PictureBytes = image::ImageSide * image::ImageSide * 4;  // 32-bit pixels
  mallopt(M_MMAP_THRESHOLD, 2 * PictureBytes);
  mallopt(M_TRIM_THRESHOLD, 4 * PictureBytes);
}

const std::string& SamplePath() {
  static const std::string path = [] {
    HoldAllocatorAtSteadyState();
    static const testsupport::TempDir folder;
    return folder
        .Write(image::SampleFileName,
               image::EncodeSampleFile([](int, int) { return std::uint16_t{0x0800}; }))
        .string();
  }();
  return path;
}

void BM_LoadSampleFile(benchmark::State& state) {
  const std::string& path = SamplePath();
  for (auto _ : state) {
    image::SampleBuffer buffer = image::LoadSampleFile(path);
    benchmark::DoNotOptimize(buffer.Data.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image::SampleBytes);
}
BENCHMARK(BM_LoadSampleFile);

// The stream alone, without the copy into the caller's buffer: shows what the copy costs.
void BM_LoadStreamOnly(benchmark::State& state) {
  const std::string& path = SamplePath();
  for (auto _ : state) {
    runtime::TMemoryStream stream;
    stream.LoadFromFile(path);
    benchmark::DoNotOptimize(stream.Memory());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image::SampleBytes);
}
BENCHMARK(BM_LoadStreamOnly);

void BM_ReadBaseline(benchmark::State& state) {
  const std::string& path = SamplePath();
  std::vector<std::uint8_t> buffer(image::SampleBytes);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      state.SkipWithError("cannot open the sample file");
      break;
    }
    std::size_t got = 0;
    while (got < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image::SampleBytes);
}
BENCHMARK(BM_ReadBaseline);

}  // namespace
