// Loading the sample file, against a plain open/read/close of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/SampleFolder.h"
#include "image/ImageConstants.h"
#include "image/LoadSampleFile.h"
#include "runtime/TMemoryStream.h"

namespace {

const std::string& SamplePath() {
  static const bench::SampleFolder folder;
  static const std::string path = (folder.Path() / image::SampleFileName).string();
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
