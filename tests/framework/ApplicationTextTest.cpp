/*
 * Checks two text rules with tables: the full stop an error box adds to a message, and the program
 * title derived from an executable's path. Each row pairs an input with the exact text expected. A
 * last test checks the path reported for the running program itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/ApplicationText.h"
#include "runtime/ExecutablePath.h"

namespace vcl {
namespace {

struct TextCase {
  const char* message;
  const char* shown;
};

// GoogleTest finds this by its argument type and prints the message, not the bytes of the struct,
// when a row fails.
void PrintTo(const TextCase& Case, std::ostream* Out) {
  *Out << testing::PrintToString(std::string(Case.message));
}

class ErrorBoxTextRule : public testing::TestWithParam<TextCase> {};

// The last character decides: it must lie above '.', code 0x2E. So '/' (0x2F), ':' (0x3A) and '2'
// (0x32) get a full stop, while '-' (0x2D), ')' and a newline get none. The \xC3\xA4 row ends in
// byte 0xA4, which a comparison of signed chars would take for negative and leave bare.
TEST_P(ErrorBoxTextRule, AddsAFullStopAfterCodesAboveTheFullStop) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxTextRule,
    testing::Values(TextCase{"Cannot open file 1.ima", "Cannot open file 1.ima."},
                    TextCase{"Done.", "Done."}, TextCase{"trailing space ", "trailing space "},
                    TextCase{"Stop!", "Stop!"}, TextCase{"(see above)", "(see above)"},
                    TextCase{"a, b,", "a, b,"}, TextCase{"minus -", "minus -"},
                    TextCase{"two lines\n", "two lines\n"}, TextCase{"code 42", "code 42."},
                    TextCase{"reason:", "reason:."}, TextCase{"folder /tmp/", "folder /tmp/."},
                    TextCase{"Gr\xC3\xB6\xC3\x9F\x65 \xC3\xA4", "Gr\xC3\xB6\xC3\x9F\x65 \xC3\xA4."},
                    TextCase{"External exception EEFFACE", "External exception EEFFACE."},
                    TextCase{"", ""}));

struct TitleCase {
  const char* path;
  const char* title;
};

void PrintTo(const TitleCase& Case, std::ostream* Out) {
  *Out << testing::PrintToString(std::string(Case.path));
}

class DefaultTitle : public testing::TestWithParam<TitleCase> {};

// Only what follows the last slash or backslash counts, so in /a.b/cDE the folder's dot cuts
// nothing. The first character keeps its case and the rest go lower: ImaView.exe gives Imaview,
// but imaview stays imaview.
TEST_P(DefaultTitle, IsTheFileNameCutAtItsFirstDotInTitleCase) {
  EXPECT_EQ(TitleFromExecutable(GetParam().path), GetParam().title);
}

// Some literals are split after a hex escape, because \xC4 followed directly by BC would be read
// as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultTitle,
    testing::Values(TitleCase{"imaview", "imaview"}, TitleCase{"/usr/bin/imaview", "imaview"},
                    TitleCase{"/x/My.Prog.bin", "My"}, TitleCase{"ABC", "Abc"},
                    TitleCase{"/a.b/cDE", "cde"}, TitleCase{"/opt/.hidden", ""}, TitleCase{"", ""},
                    TitleCase{"C:\\x.y\\ImaView.exe", "Imaview"},
                    // Every character after the first, not only ASCII.
                    TitleCase{"/usr/bin/VIEW\u00C4\u00D6", "View\u00E4\u00F6"},
                    TitleCase{"C:\\VIEW\u00C4\u00D6.exe", "View\u00E4\u00F6"},
                    TitleCase{"\u00C4BC", "\u00C4bc"},
                    TitleCase{"\u041F\u0420\u041E\u0413", "\u041F\u0440\u043E\u0433"},
                    // One code point to one: dotted I becomes a plain i.
                    TitleCase{"AB\u0130", "Abi"},
                    TitleCase{"\U00010400\U00010401", "\U00010400\U00010429"},
                    // Bytes that are no UTF-8 are kept, the first too.
                    TitleCase{"\xC4"
                              "BC\xFF",
                              "\xC4"
                              "bc\xFF"},
                    TitleCase{"AB\xED\xA0\x80"
                              "C",
                              "Ab\xED\xA0\x80"
                              "c"}));

TEST(DefaultTitle, ComesFromTheRunningExecutable) {
  // Whatever the platform's form of a path: absolute, and the file name without the ".exe".
  const std::filesystem::path path = runtime::ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.stem(), "framework_core_test") << path;
}

}  // namespace
}  // namespace vcl
