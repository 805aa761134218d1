/*
 * Checks that a form description built into the program matches its source file byte for byte,
 * parses to the expected values, and is found only under its exact class name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/streaming/DfmParser.h"
#include "framework/streaming/FormResources.h"

namespace vcl {
namespace {

// RoundTrip.dfm is embedded by imaview_add_form_resource; the test reads the file only to compare.
std::string SourceText() {
  // Binary mode keeps line ends as they are; translated ones would spoil the byte comparison.
  std::ifstream file(IMAVIEW_ROUND_TRIP_DFM, std::ios::binary);
  EXPECT_TRUE(file) << IMAVIEW_ROUND_TRIP_DFM;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FormResources, CarryTheDescriptionByteForByte) {
  const std::string* text = FindFormResource("TRoundTripForm");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, SourceText());

  const DfmObject form = ParseFormDescription(*text);
  EXPECT_EQ(form.className, "TRoundTripForm");
  EXPECT_EQ(form.properties.at(0).value.text, "It's \xC3\xA4 \"quoted\" \\ text");
  EXPECT_EQ(form.properties.at(1).value.integer, -1);
  EXPECT_EQ(form.children.at(0).name, "Inner");
}

TEST(FormResources, FindOnlyWhatWasRegistered) {
  EXPECT_EQ(FindFormResource("TNoSuchForm"), nullptr);
  EXPECT_EQ(FindFormResource("troundtripform"), nullptr) << "class names are matched exactly";
  // A description can also be registered while the program runs, and a lookup after that finds it.
  RegisterFormResource("TLateForm", "object A: TLateForm\nend\n");
  ASSERT_NE(FindFormResource("TLateForm"), nullptr);
  EXPECT_EQ(*FindFormResource("TLateForm"), "object A: TLateForm\nend\n");
}

}  // namespace
}  // namespace vcl
