// What `cmake --install` lays out, as the Debian package and a desktop see it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ShellCommand.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCommand;
using testsupport::ShellQuote;

const fs::path Program = "usr/bin/imaview";
const fs::path Entry = "usr/share/applications/imaview.desktop";
const fs::path Icon = "usr/share/icons/hicolor/32x32/apps/imaview.png";

// One install for the whole suite, under a DESTDIR as packagers do it.
class InstallTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::make_unique<testsupport::TempDir>();
    const testsupport::CommandResult install =
        RunCommand("DESTDIR=" + ShellQuote(root_->Path().string()) + " " + ShellQuote(CMAKE_COMMAND) +
                   " --install " + ShellQuote(IMAVIEW_BINARY_DIR) + " --prefix /usr");
    installOutput_ = install.Output;
    installed_ = install.ExitCode == 0;
  }
  static void TearDownTestSuite() { root_.reset(); }

  void SetUp() override { ASSERT_TRUE(installed_) << installOutput_; }

  static fs::path Installed(const fs::path& Relative) { return root_->Path() / Relative; }

  // Key=value lines of the entry's [Desktop Entry] group.
  static std::map<std::string, std::string> EntryKeys() {
    std::map<std::string, std::string> keys;
    std::ifstream in(Installed(Entry));
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
      if (line.starts_with('[')) inGroup = line == "[Desktop Entry]";
      const std::size_t equals = line.find('=');
      if (inGroup && !line.starts_with('#') && equals != std::string::npos) {
        keys[line.substr(0, equals)] = line.substr(equals + 1);
      }
    }
    return keys;
  }

  static std::unique_ptr<testsupport::TempDir> root_;
  static std::string installOutput_;
  static bool installed_;
};

std::unique_ptr<testsupport::TempDir> InstallTreeTest::root_;
std::string InstallTreeTest::installOutput_;
bool InstallTreeTest::installed_ = false;

TEST_F(InstallTreeTest, InstallsTheProgramItsEntryAndItsIconAndNothingElse) {
  std::set<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(root_->Path())) {
    if (!item.is_directory()) files.insert(fs::relative(item.path(), root_->Path()));
  }
  EXPECT_EQ(files, (std::set<fs::path>{Program, Entry, Icon}));

  const fs::perms mode = fs::status(Installed(Program)).permissions();
  EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none);
}

TEST_F(InstallTreeTest, DesktopEntryIsValidAndLeavesTheFolderToTheCaller) {
  const testsupport::CommandResult check = RunCommand("desktop-file-validate " + ShellQuote(Installed(Entry).string()));
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_EQ(check.Output, "") << "warnings and hints count too";

  const std::map<std::string, std::string> keys = EntryKeys();
  // Path= would move the program away from the folder whose 1.ima the user means.
  EXPECT_EQ(keys.count("Path"), 0u);
  // Exec and Icon name what is installed beside the entry.
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"}, {"Name", "imaview"},  {"Exec", "imaview"},
      {"Icon", "imaview"},     {"Terminal", "false"}, {"Categories", "Graphics;Viewer;"},
  };
  for (const auto& [key, value] : expected) {
    const auto found = keys.find(key);
    ASSERT_NE(found, keys.end()) << key;
    EXPECT_EQ(found->second, value) << key;
  }
  EXPECT_TRUE(keys.contains("Comment"));
}

TEST_F(InstallTreeTest, IconIsThirtyTwoSquareWithATransparentBackground) {
  const std::string icon = ShellQuote(Installed(Icon).string());
  const testsupport::CommandResult size = RunCommand("identify -format '%m %w %h' " + icon);
  EXPECT_EQ(size.Output, "PNG 32 32");
  // The drawing leaves its corners empty; a theme icon without alpha would show them black.
  const testsupport::CommandResult alpha =
      RunCommand("convert " + icon + " -format '%[fx:p{0,0}.a] %[fx:p{31,31}.a] %[fx:p{16,16}.a]' info:");
  EXPECT_EQ(alpha.Output, "0 0 1");
}

}  // namespace
