// The configuration read without fontconfig's template pass gives every match fontconfig's own
// gives, and a configuration file that cannot be read leaves the start to fontconfig.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "backends/linux/FontConfiguration.h"

namespace {

struct ConfigDestroy {
  // FcConfigDestroy drops one reference, so the pointer must own the one its configuration came
  // with.
  void operator()(FcConfig* Config) const { FcConfigDestroy(Config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroy>;

// The whole matched pattern (file, index, size, rendering options, ...) as text.
std::string Match(FcConfig* Config, const char* Name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(Name));
  // The configuration's rules edit the query first, then the defaults fill in what is still unset.
  // FcFontMatch expects both steps done, in this order.
  FcConfigSubstitute(Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(Config, pattern, &result);
  // The match is a pattern of its own, so the query can go before the null check, which keeps the
  // early return from leaking it.
  FcPatternDestroy(pattern);
  if (match == nullptr) return "no match";
  FcChar8* text = FcNameUnparse(match);
  std::string unparsed = reinterpret_cast<const char*>(text);
  FcStrFree(text);
  FcPatternDestroy(match);
  return unparsed;
}

TEST(LinuxFontConfiguration, MatchesAsFontconfigsOwnStart) {
  const ConfigPtr ours(vcl::linuxui::ReadFontConfiguration());
  const ConfigPtr theirs(FcInitLoadConfigAndFonts());
  ASSERT_TRUE(ours);
  ASSERT_TRUE(theirs);
  for (const char* name :
       {"sans:pixelsize=11:weight=100", "sans:pixelsize=11:weight=200",
        "sans:pixelsize=13:slant=100", "sans:pixelsize=22:weight=200:slant=100",
        "serif:pixelsize=16", "monospace:pixelsize=8", "MS Sans Serif:pixelsize=11",
        "Helvetica:pixelsize=12", ":lang=ja:pixelsize=12"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Match(ours.get(), name), Match(theirs.get(), name));
  }
}

TEST(LinuxFontConfiguration, UnreadableFileLeavesTheStartToFontconfig) {
  const char* before = getenv("FONTCONFIG_FILE");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = before != nullptr ? before : "";
  setenv("FONTCONFIG_FILE", "/nonexistent/imaview-fonts.conf", 1);
  const ConfigPtr config(vcl::linuxui::ReadFontConfiguration());
  // Put back before the check, so later tests in this process see the old environment. A variable
  // that was unset is removed again, not left set to an empty string.
  if (before != nullptr) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  EXPECT_FALSE(config);
}

}  // namespace
