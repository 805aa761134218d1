// A library opened at run time: its functions by name, and errors that name the library and
// say why, for a library that is not there and for a function it lacks.
#include "backends/linux/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using testing::MatchesRegex;
using vcl::linuxui::SharedLibrary;

TEST(SharedLibrary, BindsAFunctionThatThenWorks) {
  const SharedLibrary library("libm.so.6");
  decltype(&::fabs) absolute = nullptr;
  library.Bind(absolute, "fabs");
  ASSERT_NE(absolute, nullptr);
  EXPECT_EQ(absolute(-2.5), 2.5);
}

std::string ErrorOf(void (*Attempt)()) {
  try {
    Attempt();
  } catch (const std::runtime_error& Error) {
    return Error.what();
  }
  return "no error";
}

TEST(SharedLibrary, AMissingLibraryIsAnErrorNamingIt) {
  EXPECT_EQ(ErrorOf([] { SharedLibrary("libimaview-nowhere.so.7"); }),
            "libimaview-nowhere.so.7: cannot open shared object file: No such file or directory");
}

TEST(SharedLibrary, AMissingFunctionIsAnErrorNamingTheLibraryAndTheFunction) {
  // dlerror names the library by its path; the message by the name it was opened as.
  EXPECT_THAT(ErrorOf([] { SharedLibrary("libm.so.6").Find("imaview_no_such_function"); }),
              MatchesRegex("libm\\.so\\.6: .*undefined symbol: imaview_no_such_function"));
}

}  // namespace
