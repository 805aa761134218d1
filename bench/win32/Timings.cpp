/*
 * Collects run times read from the performance counter and reduces them to medians, which Report
 * prints for a program and its floor.
 */
#include "Timings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace winbench {

double Timings::Median() const {
  if (values_.empty()) return 0.0;
  // Sorts a copy, so the stored values keep the order of the runs. An even count averages the
  // middle pair: 4, 1, 3, 2 gives 2.5.
  std::vector<double> sorted = values_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

double NowMilliseconds() {
  static const double ticksPerMillisecond = [] {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMillisecond;
}

void Report(const std::string& Title, const std::string& Program, const Timings& ProgramTimes,
            const std::string& Floor, const Timings& FloorTimes, const Timings& Ratios) {
  std::printf("%s (%zu alternating runs each, medians)\n", Title.c_str(), Ratios.Count());
  std::printf("  %-34s %9.3f ms\n", Program.c_str(), ProgramTimes.Median());
  std::printf("  %-34s %9.3f ms\n", Floor.c_str(), FloorTimes.Median());
  // The two ratios can differ: times 10, 20, 30 against 10, 10, 30 give per-run ratios 1, 2, 1
  // with median 1, but medians 20 / 10 = 2.
  std::printf("  ratio %.2fx (median of the per-run ratios; %.2fx of the medians)\n\n",
              Ratios.Median(), ProgramTimes.Median() / FloorTimes.Median());
  std::fflush(stdout);
}

}  // namespace winbench
