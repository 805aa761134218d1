/*
 * Exercises the program resource lookup from embedded text through to a parsed form, then with
 * names added while the program runs, and last with a callback that supplies text on demand. What
 * is registered outlives the test that did it, whereas the callback is removed before its test
 * returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/streaming/DfmParser.h"
#include "framework/streaming/ProgramResources.h"

namespace vcl {
namespace {

// RoundTrip.dfm is embedded by imaview_add_program_resource; the test reads the file only to compare.
std::string SourceText() {
  std::ifstream file(IMAVIEW_ROUND_TRIP_DFM, std::ios::binary);
  // Not fatal: if the file cannot be opened, an empty string is returned and the caller's
  // comparison reports a mismatch as well.
  EXPECT_TRUE(file) << IMAVIEW_ROUND_TRIP_DFM;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FormResources, CarryTheDescriptionByteForByte) {
  const std::string* text = FindProgramResource("TRoundTripForm");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, SourceText());

  const DfmObject form = ParseFormDescription(*text);
  EXPECT_EQ(form.className, "TRoundTripForm");
  EXPECT_EQ(form.properties.at(0).value.text, "It's \xC3\xA4 \"quoted\" \\ text");
  // Using at() turns a missing property into an exception instead of a read out of bounds.
  EXPECT_EQ(form.properties.at(1).value.integer, -1);
  EXPECT_EQ(form.children.at(0).name, "Inner");
}

TEST(FormResources, FindOnlyWhatWasRegistered) {
  EXPECT_EQ(FindProgramResource("TNoSuchForm"), nullptr);
  EXPECT_EQ(FindProgramResource("troundtripform"), nullptr) << "class names are matched exactly";
  RegisterProgramResource("TLateForm", "object A: TLateForm\nend\n");
  ASSERT_NE(FindProgramResource("TLateForm"), nullptr);
  EXPECT_EQ(*FindProgramResource("TLateForm"), "object A: TLateForm\nend\n");
}

TEST(FormResources, AskTheReaderForWhatWasNotRegisteredAndKeepItsAnswer) {
  static int calls = 0;
  SetProgramResourceReader([](const std::string& ClassName, std::string& Text) {
    // Counted before the name is examined, so refusals count too.
    ++calls;
    if (ClassName != "TLinkedForm") return false;
    Text = "object B: TLinkedForm\nend\n";
    return true;
  });
  EXPECT_EQ(FindProgramResource("TMissingForm"), nullptr);
  ASSERT_NE(FindProgramResource("TLinkedForm"), nullptr);
  EXPECT_EQ(*FindProgramResource("TLinkedForm"), "object B: TLinkedForm\nend\n");
  EXPECT_EQ(calls, 2) << "the answer is kept, the reader not asked again";
  // The reader would refuse this name, so a non-null result has to come from the registered text.
  EXPECT_NE(FindProgramResource("TRoundTripForm"), nullptr) << "registered ones come first";
  SetProgramResourceReader(nullptr);
}

}  // namespace
}  // namespace vcl
