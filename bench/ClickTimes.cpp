/*
 * Gathers the durations of clicks and floor presses and reduces them to medians for the
 * benchmark's counters. Callers subtract two readings and add the difference to the matching
 * series.
 */
#include "bench/ClickTimes.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace bench {

// Takes a copy, so sorting leaves the caller's order alone. For 3, 1, 10, 2 the middle pair is 2
// and 3, giving 2.5.
double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n % 2 == 1 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2.0;
}

ClickTimes::Reading ClickTimes::Reading::Now() {
  timespec cpu{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  const auto wall = std::chrono::steady_clock::now().time_since_epoch();
  return {std::chrono::duration<double, std::micro>(wall).count(),
          static_cast<double>(cpu.tv_sec) * 1e6 + static_cast<double>(cpu.tv_nsec) / 1e3};
}

void ClickTimes::AddFloor(const Reading& Press) {
  floorWall_.push_back(Press.wall);
  floorCpu_.push_back(Press.cpu);
}

void ClickTimes::AddClick(const Reading& Click) {
  clickWall_.push_back(Click.wall);
  clickCpu_.push_back(Click.cpu);
}

void ClickTimes::Report(benchmark::State& State) const {
  State.counters["cpu_us"] = Median(clickCpu_);
  State.counters["floor_us"] = Median(floorWall_);
  State.counters["floor_cpu_us"] = Median(floorCpu_);
  // A ratio of medians, not a median of ratios; the floor needs presses first, as its median
  // divides.
  State.counters["ratio"] = Median(clickWall_) / Median(floorWall_);
  State.counters["ratio_cpu"] = Median(clickCpu_) / Median(floorCpu_);
}

}  // namespace bench
