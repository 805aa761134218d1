#include <gtest/gtest.h>

#include <ios>
#include <new>
#include <stdexcept>

#include "framework/TForm.h"
#include "framework/TypeName.h"

namespace {

class LocalForm {};

}  // namespace

struct GlobalForm {};

namespace vcl::detail {
namespace {

TEST(ReadableTypeName, SpellsClassNamesAsTheSourceDoes) {
  EXPECT_EQ(ReadableTypeName(typeid(TForm)), "vcl::TForm");
  EXPECT_EQ(ReadableTypeName(typeid(GlobalForm)), "GlobalForm");
  EXPECT_EQ(ReadableTypeName(typeid(LocalForm)), "(anonymous namespace)::LocalForm");
}

// An error of the standard library names its class in a box: its names are abbreviated.
TEST(ReadableTypeName, SpellsTheStandardLibrarysClasses) {
  EXPECT_EQ(ReadableTypeName(typeid(std::runtime_error)), "std::runtime_error");
  EXPECT_EQ(ReadableTypeName(typeid(std::bad_alloc)), "std::bad_alloc");
  EXPECT_EQ(ReadableTypeName(typeid(std::ios_base::failure)), "std::ios_base::failure");
}

}  // namespace
}  // namespace vcl::detail
