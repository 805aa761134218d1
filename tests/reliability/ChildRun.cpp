/*
 * Runs the current test again in a fresh process and collects what it reports. The parent opens a
 * pipe, prepares the arguments and environment, forks and executes its own program with a filter
 * for that one test. An environment variable carries the number of the pipe's write end, which
 * tells the child both that it is one and where to write. The parent reads until the pipe closes
 * or time runs out, then reaps the child and returns text and exit status.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "runtime/UniqueFd.h"

extern char** environ;

namespace reliability {

namespace {

// The child learns from this variable where to write its report.
constexpr const char* ReportFdVariable = "IMAVIEW_RELIABILITY_REPORT_FD";

// Generous: a child makes a window and clicks a few times.
constexpr std::chrono::seconds ChildBound{120};

bool StartsWith(const char* Text, const std::string& Prefix) {
  return std::strncmp(Text, Prefix.c_str(), Prefix.size()) == 0;
}

// LSAN_OPTIONS with its suppressions file replaced by a copy in Folder that anyone may read: a
// child that gave up root's rights cannot read the original inside a private checkout, and
// LeakSanitizer would end it for that.
std::string WithReadableSuppressions(const std::string& Options,
                                     const testsupport::TempDir& Folder) {
  namespace fs = std::filesystem;
  const std::string key = "suppressions=";
  std::string result;
  std::string::size_type start = 0;
  // Walks the colon-separated options. For "a=1:b=2", the pieces start at 0 and 4, and start then
  // becomes 8, past the size of 7, which ends the loop.
  while (start <= Options.size()) {
    const std::string::size_type end = std::min(Options.find(':', start), Options.size());
    std::string option = Options.substr(start, end - start);
    if (option.rfind(key, 0) == 0) {
      const fs::path copy = Folder / "lsan.supp";
      std::error_code error;
      fs::copy_file(option.substr(key.size()), copy, fs::copy_options::overwrite_existing, error);
      if (!error) {
        // The folder needs its execute bits for others to reach the file inside; the copy itself
        // gets read access without them.
        const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(Folder.Path(), readable, error);
        fs::permissions(
            copy,
            readable & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
            error);
      }
      // If copying failed, the option keeps its original path.
      if (!error) option = key + copy.string();
    }
    result += (start == 0 ? "" : ":") + option;
    start = end + 1;
  }
  return result;
}

}  // namespace

ChildResult RunCurrentTestInChild(const std::string& ExtraAsanOptions) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) throw std::logic_error("RunCurrentTestInChild outside a test");

  int ends[2];
  // Close-on-exec keeps both ends out of any executed program; the child clears the flag on the
  // write end alone.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  runtime::UniqueFd reportRead(ends[0]);
  runtime::UniqueFd reportWrite(ends[1]);

  // Everything the child needs is built before fork: after it only exec-safe calls are made.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::vector<std::string> environment;
  std::string asanOptions = ExtraAsanOptions;
  const testsupport::TempDir readable;  // outlives the child
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited entry would name a descriptor from another run.
    if (StartsWith(*entry, ReportFdVariable)) continue;
    if (StartsWith(*entry, "LSAN_OPTIONS=")) {
      environment.push_back("LSAN_OPTIONS=" + WithReadableSuppressions(
                                                  *entry + std::strlen("LSAN_OPTIONS="), readable));
      continue;
    }
    if (StartsWith(*entry, "ASAN_OPTIONS=")) {
      // The extra options go last, so they override an inherited setting of the same flag.
      asanOptions = std::string(*entry + std::strlen("ASAN_OPTIONS=")) +
                    (ExtraAsanOptions.empty() ? "" : ":" + ExtraAsanOptions);
      continue;
    }
    environment.emplace_back(*entry);
  }
  if (!asanOptions.empty()) environment.push_back("ASAN_OPTIONS=" + asanOptions);
  environment.push_back(std::string(ReportFdVariable) + "=" + std::to_string(reportWrite.Get()));

  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()),
                          nullptr};
  std::vector<char*> envp;
  // These pointers refer into the strings, so environment must not change from here until the
  // exec.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::fcntl(reportWrite.Get(), F_SETFD, 0);  // the report end stays open across exec
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  // While the parent held its own write end, read would never report end of file.
  reportWrite.Reset();

  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + ChildBound;
  for (;;) {
    // Recomputed on each pass, so the bound covers the whole run and not each wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd wait{reportRead.Get(), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      result.Report += "(the child did not finish in time)";
      break;
    }
    char chunk[512];
    const ssize_t n = ::read(reportRead.Get(), chunk, sizeof chunk);
    if (n <= 0) break;
    result.Report.append(chunk, static_cast<std::size_t>(n));
  }

  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Follows the shell's convention: a child killed by SIGKILL, signal 9, yields 137. A failed exec
  // shows as 127.
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool IsChildRun() {
  return std::getenv(ReportFdVariable) != nullptr;
}

void ReportToParent(const std::string& Text) {
  const char* fd = std::getenv(ReportFdVariable);
  if (fd == nullptr) throw std::logic_error("ReportToParent outside a child run");
  // Takes ownership of the descriptor and closes it on return, which ends the parent's read loop;
  // a child therefore reports once, with its whole text.
  runtime::UniqueFd report(std::atoi(fd));
  // A pipe may accept part of the text, so writing resumes after the bytes already taken.
  for (std::size_t done = 0; done < Text.size();) {
    const ssize_t n = ::write(report.Get(), Text.data() + done, Text.size() - done);
    if (n <= 0) throw std::runtime_error("cannot report to the parent");
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace reliability
