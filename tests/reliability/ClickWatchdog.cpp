/*
 * Starts a thread that waits for the destructor to set done_, and ends the process with status 3
 * if 60 s pass first.
 */
#include "ClickWatchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace reliability {

namespace {

constexpr std::chrono::seconds ClickBound{60};

}  // namespace

ClickWatchdog::ClickWatchdog()
    : watch_([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (returned_.wait_for(lock, ClickBound, [this] { return done_; })) return;
        std::fputs("fault matrix: a click did not return within 60 s\n", stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, so nothing there can block behind the stuck
        // click.
        std::_Exit(3);
      }) {}

ClickWatchdog::~ClickWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  returned_.notify_one();
  watch_.join();
}

}  // namespace reliability
