#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "SurfaceRecord.h"

namespace wltest {

// The surfaces' records, written on the compositor's thread and read by the test's.
class Recorder {
 public:
  // A new record; returns its Id.
  std::uint32_t Add();
  // Changes record Id under the lock and wakes those waiting.
  void Update(std::uint32_t Id, const std::function<void(SurfaceRecord&)>& Change);
  void CountPong();

  std::vector<SurfaceRecord> Surfaces() const;
  int Pongs() const;
  // Waits until at least Count pongs came; false after Timeout.
  bool WaitForPongs(int Count, std::chrono::milliseconds Timeout) const;
  // The first record for which Match holds, once one does; nothing after Timeout.
  std::optional<SurfaceRecord> WaitFor(const std::function<bool(const SurfaceRecord&)>& Match,
                                       std::chrono::milliseconds Timeout) const;
  // Waits until Holds(records) is true; false after Timeout.
  bool WaitUntil(const std::function<bool(const std::vector<SurfaceRecord>&)>& Holds,
                 std::chrono::milliseconds Timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<SurfaceRecord> records_;
  int pongs_ = 0;
};

}  // namespace wltest
