#pragma once

#include <string>

namespace reliability {

// What a child run of a test handed back.
struct ChildResult {
  int ExitStatus = -1;  // the exit code, or 128 + the signal that ended it
  std::string Report;   // everything the child passed to ReportToParent
};

// Runs the current test again in a new process of this executable, filtered to that test. The
// child starts with no X connection of its own yet, so it may lower its limits or drop root's
// rights without touching the suite. ExtraAsanOptions are appended to ASAN_OPTIONS for it.
ChildResult RunCurrentTestInChild(const std::string& ExtraAsanOptions = "");

// True inside such a child.
bool IsChildRun();

// In the child: hands Text to the parent.
void ReportToParent(const std::string& Text);

}  // namespace reliability
