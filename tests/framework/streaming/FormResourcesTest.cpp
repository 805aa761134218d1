/*
 * Checks lookup of form descriptions by class name along its three sources: text embedded in the
 * build, text registered at run time, and a reader callback for names not registered. The tests
 * share that lookup state, so the one that installs a reader takes it out again at its end.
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
  std::ifstream file(IMAVIEW_ROUND_TRIP_DFM, std::ios::binary);
  EXPECT_TRUE(file) << IMAVIEW_ROUND_TRIP_DFM;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FormResources, CarryTheDescriptionByteForByte) {
  const std::string* text = FindFormResource("TRoundTripForm");
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, SourceText());

  const DfmObject form = ParseFormDescription(*text);
  EXPECT_EQ(form.className, "TRoundTripForm");
  // C3 A4 is a single letter in UTF-8, so the parsed value must keep both bytes.
  EXPECT_EQ(form.properties.at(0).value.text, "It's \xC3\xA4 \"quoted\" \\ text");
  EXPECT_EQ(form.properties.at(1).value.integer, -1);
  EXPECT_EQ(form.children.at(0).name, "Inner");
}

TEST(FormResources, FindOnlyWhatWasRegistered) {
  EXPECT_EQ(FindFormResource("TNoSuchForm"), nullptr);
  EXPECT_EQ(FindFormResource("troundtripform"), nullptr) << "class names are matched exactly";
  RegisterFormResource("TLateForm", "object A: TLateForm\nend\n");
  ASSERT_NE(FindFormResource("TLateForm"), nullptr);
  EXPECT_EQ(*FindFormResource("TLateForm"), "object A: TLateForm\nend\n");
}

TEST(FormResources, AskTheReaderForWhatWasNotRegisteredAndKeepItsAnswer) {
  // Static storage lets the lambda count without a capture.
  static int calls = 0;
  SetFormResourceReader([](const std::string& ClassName, std::string& Text) {
    ++calls;
    if (ClassName != "TLinkedForm") return false;
    Text = "object B: TLinkedForm\nend\n";
    return true;
  });
  // The reader refuses this name, which is call 1. The next lookup is call 2, and the one after it
  // must add none.
  EXPECT_EQ(FindFormResource("TMissingForm"), nullptr);
  ASSERT_NE(FindFormResource("TLinkedForm"), nullptr);
  EXPECT_EQ(*FindFormResource("TLinkedForm"), "object B: TLinkedForm\nend\n");
  EXPECT_EQ(calls, 2) << "the answer is kept, the reader not asked again";
  EXPECT_NE(FindFormResource("TRoundTripForm"), nullptr) << "registered ones come first";
  SetFormResourceReader(nullptr);
}

}  // namespace
}  // namespace vcl
