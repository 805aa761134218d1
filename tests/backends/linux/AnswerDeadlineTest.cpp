#include "backends/linux/AnswerDeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vcl::linuxui {
namespace {

using namespace std::chrono_literals;

constexpr auto Limit = 100ms;
constexpr AnswerDeadline::Outcome Hung{"imaview: no answer\n", 3};

TEST(AnswerDeadline, ScopesThatEndInTimeNeverEndTheProcessHoweverLongTheyRunInAll) {
  AnswerDeadline deadline(Limit);
  // Each scope restarts the clock: many short ones, end to end, outlast the limit together.
  const auto end = std::chrono::steady_clock::now() + 5 * Limit;
  while (std::chrono::steady_clock::now() < end) {
    const AnswerDeadline::Scope outer(deadline, Hung);
    const AnswerDeadline::Scope inner(deadline, Hung);
    std::this_thread::sleep_for(Limit / 4);
  }
  // Idle, outside every scope, for longer than the limit.
  std::this_thread::sleep_for(3 * Limit);
}

using AnswerDeadlineDeathTest = testing::Test;

TEST_F(AnswerDeadlineDeathTest, AScopeLeftUnansweredEndsTheProcessWithItsLineAndCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AnswerDeadline deadline(Limit);
        const AnswerDeadline::Scope waiting(deadline, Hung);
        std::this_thread::sleep_for(50 * Limit);
      },
      testing::ExitedWithCode(3), "^imaview: no answer\n$");
}

TEST_F(AnswerDeadlineDeathTest, TheOutermostScopeCountsFromItsStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AnswerDeadline deadline(Limit);
        const AnswerDeadline::Scope outer(deadline);
        // Inner scopes come and go, but the outer one still waits.
        for (int i = 0; i < 50; ++i) {
          const AnswerDeadline::Scope inner(deadline, Hung);
          std::this_thread::sleep_for(Limit / 4);
        }
      },
      testing::ExitedWithCode(0), "^imaview: lost the connection to the display\n$");
}

}  // namespace
}  // namespace vcl::linuxui
