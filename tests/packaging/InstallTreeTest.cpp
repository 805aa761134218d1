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
const fs::path Metainfo = "usr/share/metainfo/org.imaview.Imaview.metainfo.xml";
const fs::path ScalableIcon = "usr/share/icons/hicolor/scalable/apps/imaview.svg";
const int IconSizesPx[] = {16, 22, 24, 32, 48, 64, 128, 256};

fs::path Icon(int SizePx) {
  const std::string size = std::to_string(SizePx);
  return "usr/share/icons/hicolor/" + size + "x" + size + "/apps/imaview.png";
}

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

TEST_F(InstallTreeTest, InstallsTheProgramItsEntryIconsAndDocumentsAndNothingElse) {
  std::set<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(root_->Path())) {
    if (!item.is_directory()) files.insert(fs::relative(item.path(), root_->Path()));
  }
  std::set<fs::path> expected = {Program,
                                 Entry,
                                 Metainfo,
                                 ScalableIcon,
                                 "usr/share/man/man1/imaview.1.gz",
                                 "usr/share/doc/imaview/copyright",
                                 "usr/share/doc/imaview/changelog.gz"};
  for (const int size : IconSizesPx) expected.insert(Icon(size));
  EXPECT_EQ(files, expected);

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
      // The window's class, which the form's view sets to the application's title.
      {"StartupWMClass", "imaview"},
  };
  for (const auto& [key, value] : expected) {
    const auto found = keys.find(key);
    ASSERT_NE(found, keys.end()) << key;
    EXPECT_EQ(found->second, value) << key;
  }
  EXPECT_TRUE(keys.contains("Comment"));
  EXPECT_TRUE(keys.contains("Keywords"));
}

// Every size is the size its folder says, with see-through corners: a theme icon without alpha
// would show them black.
TEST_F(InstallTreeTest, EveryThemeIconHasItsSizeAndATransparentCorner) {
  for (const int size : IconSizesPx) {
    const std::string icon = ShellQuote(Installed(Icon(size)).string());
    const std::string last = std::to_string(size - 1);
    const std::string middle = std::to_string(size / 2);
    const testsupport::CommandResult read = RunCommand(
        "convert " + icon + " -format '%m %w %h %[fx:p{0,0}.a<1] %[fx:p{" + last + "," + last + "}.a<1] %[fx:p{" +
        middle + "," + middle + "}.a]' info:");
    EXPECT_EQ(read.Output, "PNG " + std::to_string(size) + " " + std::to_string(size) + " 1 1 1") << Icon(size);
  }
}

// The 32 px icon is the window's own MAINICON, pixel for pixel, so the two never drift apart.
TEST_F(InstallTreeTest, ThirtyTwoPixelIconIsTheWindowsOwnIcon) {
  const testsupport::CommandResult compare =
      RunCommand("compare -metric AE " + ShellQuote(Installed(Icon(32)).string()) + " " +
                 ShellQuote(std::string(IMAVIEW_SOURCE_DIR) + "/ui/MainIcon.xpm") + " null: 2>&1");
  EXPECT_EQ(compare.Output, "0");
}

// What software centres read: appstreamcli finds nothing worse than a pedantic note.
TEST_F(InstallTreeTest, AppStreamDataIsValid) {
  const testsupport::CommandResult check =
      RunCommand("appstreamcli validate --no-net " + ShellQuote(Installed(Metainfo).string()) + " 2>&1");
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_EQ(check.Output.find("W:"), std::string::npos) << check.Output;
  EXPECT_EQ(check.Output.find("E:"), std::string::npos) << check.Output;
}

}  // namespace
