/*
 * Checks how form descriptions in text are parsed into a tree of objects, properties and typed
 * values, and which message a faulty one gives. One test walks the tree of a whole nested form;
 * ValueOf wraps single values in a minimal form so that each notation can be checked in one line.
 * The faulty texts are a table, each row run as a test of its own that compares the whole message,
 * line number included.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/streaming/DfmParser.h"
#include "runtime/Exception.h"

namespace vcl {
namespace {

using Kind = DfmValue::Kind;

const char* const FormText = R"(object Form1: TForm1
  Left = 192
  Font.Height = -11
  Caption = 'Form1'
  Color = clBtnFace
  Font.Style = []
  OldCreateOrder = False
  object ScrollBox1: TScrollBox
    TabOrder = 0
    object Image1: TImage
      AutoSize = True
    end
  end
  object Button1: TButton
    OnClick = Button1Click
  end
end
)";

TEST(DfmParser, ReadsTheClassicNestedForm) {
  const DfmObject form = ParseFormDescription(FormText);
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.className, "TForm1");
  EXPECT_EQ(form.line, 1);
  // The size checks that come before indexing are ASSERTs, since they must end the test before a
  // missing element is read.
  ASSERT_EQ(form.properties.size(), 6u);

  const DfmProperty& left = form.properties[0];
  EXPECT_EQ(left.name, "Left");
  EXPECT_EQ(left.line, 2);
  EXPECT_EQ(left.value.kind, Kind::Integer);
  EXPECT_EQ(left.value.integer, 192);

  // A dotted name stays one property name and does not become a nested object.
  EXPECT_EQ(form.properties[1].name, "Font.Height");
  EXPECT_EQ(form.properties[1].value.integer, -11);
  EXPECT_EQ(form.properties[2].value.kind, Kind::String);
  EXPECT_EQ(form.properties[2].value.text, "Form1");
  // An unquoted word is an Identifier, kept as written and not resolved to a colour, while the
  // quoted caption above is a String. True and False are the exception and become Boolean.
  EXPECT_EQ(form.properties[3].value.kind, Kind::Identifier);
  EXPECT_EQ(form.properties[3].value.text, "clBtnFace");
  EXPECT_EQ(form.properties[4].value.kind, Kind::Set);
  EXPECT_TRUE(form.properties[4].value.set.empty());
  EXPECT_EQ(form.properties[5].value.kind, Kind::Boolean);
  EXPECT_FALSE(form.properties[5].value.boolean);

  ASSERT_EQ(form.children.size(), 2u);
  const DfmObject& scrollBox = form.children[0];
  EXPECT_EQ(scrollBox.name, "ScrollBox1");
  EXPECT_EQ(scrollBox.className, "TScrollBox");
  EXPECT_EQ(scrollBox.line, 8);
  ASSERT_EQ(scrollBox.children.size(), 1u);
  const DfmObject& image = scrollBox.children[0];
  EXPECT_EQ(image.className, "TImage");
  ASSERT_EQ(image.properties.size(), 1u);
  EXPECT_TRUE(image.properties[0].value.boolean);
  EXPECT_EQ(image.properties[0].line, 11);

  const DfmObject& button = form.children[1];
  ASSERT_EQ(button.properties.size(), 1u);
  // An event handler's name has no kind of its own: it is read as an Identifier like any other
  // word.
  EXPECT_EQ(button.properties[0].value.kind, Kind::Identifier);
  EXPECT_EQ(button.properties[0].value.text, "Button1Click");
}

// One property's value, read from a minimal form.
DfmValue ValueOf(const std::string& Written) {
  const DfmObject form = ParseFormDescription("object F: TF\n  P = " + Written + "\nend\n");
  EXPECT_EQ(form.properties.size(), 1u);
  // The EXPECT above does not stop the function, so at() is used: with no property it throws
  // instead of reading past the end.
  return form.properties.at(0).value;
}

TEST(DfmParser, ReadsEveryKindOfValue) {
  EXPECT_EQ(ValueOf("0").integer, 0);
  EXPECT_EQ(ValueOf("+7").integer, 7);
  // The dollar sign introduces hexadecimal: $FF is 15 * 16 + 15 = 255.
  EXPECT_EQ(ValueOf("$FF").integer, 255);
  // Both ends of the 64-bit range must be read. The lowest value is the harder one, as its digits
  // without the sign are one more than INT64_MAX.
  EXPECT_EQ(ValueOf("-9223372036854775808").integer, INT64_MIN);
  EXPECT_EQ(ValueOf("9223372036854775807").integer, INT64_MAX);
  // Within quotes, a doubled apostrophe stands for one.
  EXPECT_EQ(ValueOf("'it''s'").text, "it's");
  EXPECT_EQ(ValueOf("''").text, "");
  EXPECT_EQ(ValueOf("'MS Sans Serif'").text, "MS Sans Serif");
  // Quoted pieces and # codes with nothing between them join into one string: #39 is an
  // apostrophe, #13#10 a carriage return and line feed.
  EXPECT_EQ(ValueOf("'a'#39'b'#13#10").text, "a'b\r\n");
  // A # code is a Unicode code point and comes out as UTF-8: 228 is U+00E4, the bytes C3 A4. The
  // same bytes written directly within quotes, two lines below, pass through unchanged.
  EXPECT_EQ(ValueOf("#228'x'").text, "\xC3\xA4x");
  EXPECT_EQ(ValueOf("'one ' +\n    'two'").text, "one two");
  EXPECT_EQ(ValueOf("'\xC3\xA4'").text, "\xC3\xA4");
  EXPECT_EQ(ValueOf("DEFAULT_CHARSET").text, "DEFAULT_CHARSET");
  EXPECT_EQ(ValueOf("Form1.Button1").text, "Form1.Button1");
  // The Boolean words are recognised in any of the letter cases tried here.
  EXPECT_TRUE(ValueOf("TRUE").boolean);
  EXPECT_EQ(ValueOf("false").kind, Kind::Boolean);
  EXPECT_EQ(ValueOf("[fsBold, fsItalic]").set, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(ValueOf("[fsBold]").set, (std::vector<std::string>{"fsBold"}));
}

TEST(DfmParser, AcceptsUnnamedObjectsAndWindowsLineEnds) {
  const DfmObject form = ParseFormDescription("object F: TF\r\n  object TTimer\r\n  end\r\nend");
  ASSERT_EQ(form.children.size(), 1u);
  EXPECT_EQ(form.children[0].name, "");
  EXPECT_EQ(form.children[0].className, "TTimer");
  EXPECT_EQ(form.children[0].line, 2);
}

struct BadDescription {
  const char* text;
  const char* message;  // the whole message: the line comes first
};

// GoogleTest finds this overload through the type's namespace and prints the expected message for
// a case, so it has to stay beside the struct.
void PrintTo(const BadDescription& Case, std::ostream* Out) {
  *Out << testing::PrintToString(std::string(Case.message));
}

class DfmParserErrors : public testing::TestWithParam<BadDescription> {};

TEST_P(DfmParserErrors, NameTheLine) {
  // Only runtime::Exception is caught; one of another type leaves the body and GoogleTest reports
  // it as a failure.
  try {
    ParseFormDescription(GetParam().text);
    FAIL() << "accepted: " << GetParam().text;
  } catch (const runtime::Exception& E) {
    EXPECT_EQ(E.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DfmParserErrors,
    testing::Values(
        BadDescription{"", "line 1: expected 'object', found end of text"},
        BadDescription{"\n\nform F: TF\nend", "line 3: expected 'object', found 'form'"},
        BadDescription{"object F: TF\n  Left = 1\n", "line 3: missing 'end' of object F (line 1)"},
        BadDescription{"object F: TF\n  Left 1\nend",
                       "line 2: expected '=' after Left, found a number"},
        BadDescription{"object F: TF\n  Left =\nend", "line 3: expected a value, found 'end'"},
        BadDescription{"object F: TF\n\n  Caption = 'abc\nend", "line 3: unterminated string"},
        BadDescription{"object F: TF\n  Left = 1.5\nend",
                       "line 2: malformed number (only whole numbers are supported)"},
        BadDescription{"object F: TF\n  Left = 99999999999999999999\nend",
                       "line 2: number too large"},
        BadDescription{"object F: TF\n  Left = 9223372036854775808\nend",
                       "line 2: number out of range"},
        BadDescription{"object F: TF\n  Left = - x\nend",
                       "line 2: expected a number after the sign, found 'x'"},
        BadDescription{"object F: TF\n  S = [a,\nb\nend", "line 4: expected ']', found 'end'"},
        BadDescription{"object F: TF\n  S = [a, 1]\nend",
                       "line 2: expected a set element after ',', found a number"},
        BadDescription{"object F: TF\n  Items = (\n 'a')\nend",
                       "line 2: lists, binary data and collections are not supported"},
        BadDescription{"object F: TF\n  Font. = 1\nend",
                       "line 2: expected a name after '.', found '='"},
        BadDescription{"object F: TF\n  Left = 1 ;\nend", "line 2: unexpected character ';'"},
        BadDescription{"object F: TF\n  C = 'a' +\n  1\nend",
                       "line 3: expected a string after '+', found a number"},
        BadDescription{"object F: TF\n  C = #1114112\nend",
                       "line 2: invalid character code #1114112"},
        BadDescription{"object F TF\nend", "line 2: expected '=' after TF, found 'end'"},
        BadDescription{"object F: \n  Left = 1\nend", "line 1: expected a class name after ':'"},
        BadDescription{"object F: TF\nend\nend", "line 3: unexpected 'end' after the final 'end'"},
        BadDescription{"object F: TF\n  object B: TB\nend",
                       "line 3: missing 'end' of object F (line 1)"}));

}  // namespace
}  // namespace vcl
