#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

// The median of Values; 0 for none.
double Median(std::vector<double> Values);

// The clicks' and the floor's presses of one run, and the counters every click benchmark
// reports from them: the medians in microseconds and the ratios to the floor, wall and CPU.
class ClickTimes {
 public:
  // Wall and CPU time of this process, in microseconds.
  struct Reading {
    double wall;
    double cpu;

    static Reading Now();
    Reading operator-(const Reading& Other) const { return {wall - Other.wall, cpu - Other.cpu}; }
  };

  void AddFloor(const Reading& Press);
  void AddClick(const Reading& Click);
  // cpu_us, floor_us, floor_cpu_us, ratio and ratio_cpu.
  void Report(benchmark::State& State) const;

 private:
  std::vector<double> clickWall_;
  std::vector<double> clickCpu_;
  std::vector<double> floorWall_;
  std::vector<double> floorCpu_;
};

}  // namespace bench
