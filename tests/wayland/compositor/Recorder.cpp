/*
 * Keeps the surfaces' records and a pong count behind one mutex, and wakes waiting readers after
 * each change. Readers get copies, so they can look at them without the lock.
 */
#include "Recorder.h"

namespace wltest {

std::uint32_t Recorder::Add() {
  std::lock_guard lock(mutex_);
  SurfaceRecord& record = records_.emplace_back();
  // The size after the insertion, so the first Id is 1 and 0 stands for no record. Records are
  // never removed, which keeps Id - 1 a valid index.
  record.Id = static_cast<std::uint32_t>(records_.size());
  changed_.notify_all();
  return record.Id;
}

// Change runs with the mutex held and must not call back into the Recorder.
void Recorder::Update(std::uint32_t Id, const std::function<void(SurfaceRecord&)>& Change) {
  std::lock_guard lock(mutex_);
  if (Id == 0 || Id > records_.size()) return;
  Change(records_[Id - 1]);
  changed_.notify_all();
}

void Recorder::CountPong() {
  std::lock_guard lock(mutex_);
  ++pongs_;
  changed_.notify_all();
}

std::vector<SurfaceRecord> Recorder::Surfaces() const {
  std::lock_guard lock(mutex_);
  return records_;
}

int Recorder::Pongs() const {
  std::lock_guard lock(mutex_);
  return pongs_;
}

bool Recorder::WaitForPongs(int Count, std::chrono::milliseconds Timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, Timeout, [&] { return pongs_ >= Count; });
}

std::optional<SurfaceRecord> Recorder::WaitFor(
    const std::function<bool(const SurfaceRecord&)>& Match,
    std::chrono::milliseconds Timeout) const {
  std::optional<SurfaceRecord> found;
  WaitUntil(
      [&](const std::vector<SurfaceRecord>& Records) {
        for (const SurfaceRecord& record : Records) {
          if (Match(record)) {
            found = record;
            return true;
          }
        }
        return false;
      },
      Timeout);
  return found;
}

// Holds is tested before the first wait and after each wake, under the mutex.
bool Recorder::WaitUntil(const std::function<bool(const std::vector<SurfaceRecord>&)>& Holds,
                         std::chrono::milliseconds Timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, Timeout, [&] { return Holds(records_); });
}

}  // namespace wltest
