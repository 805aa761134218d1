// The benchmarks' main: the backend the program would pick, installed for the whole run, as the
// program's entry installs it, for the benchmarks that show the real window.
#include <benchmark/benchmark.h>

#include "PlatformForTests.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const vcl::backend::BackendScope platform(fwtest::PlatformForTests());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
