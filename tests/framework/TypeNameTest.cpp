#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vcl::detail
