#pragma once

#include <string>
#include <vector>

namespace winbench {

// Durations of one kind of run, in milliseconds, summed up by their median.
class Timings {
 public:
  void Add(double Milliseconds) { values_.push_back(Milliseconds); }
  double Median() const;
  std::size_t Count() const { return values_.size(); }

 private:
  std::vector<double> values_;
};

// The monotonic clock in milliseconds (QueryPerformanceCounter).
double NowMilliseconds();

// Prints one comparison: both medians and the median of the per-run ratios, which is what the
// goals are stated in (runs alternate, so each ratio pairs runs taken moments apart).
void Report(const std::string& Title, const std::string& Program, const Timings& ProgramTimes,
            const std::string& Floor, const Timings& FloorTimes, const Timings& Ratios);

}  // namespace winbench
