// The program's resources, linked into this test as into the program. Read as bytes: without
// a display, user32's first icon call costs Wine seconds per process.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// Looks in the running test executable itself, since the module handle is null. The view points
// into the loaded module, so nothing is freed and it stays valid while the process runs. A
// resource that is not found gives an empty view, which the callers' checks turn into a failure
// before any field is read.
std::string_view ResourceBytes(const wchar_t* Name, const wchar_t* Type) {
  HRSRC found = ::FindResourceW(nullptr, Name, Type);
  if (found == nullptr) return {};
  HGLOBAL loaded = ::LoadResource(nullptr, found);
  return {static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(nullptr, found)};
}

// Wine shows the Linux root as drive Z:.
std::string ReadLinuxFile(const std::string& Path) {
  // Binary mode keeps line ends untranslated, which the byte-for-byte comparison needs. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in("Z:" + Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Resources, FormDescriptionIsTheDfmByteForByteUnderItsClassName) {
  const std::string dfm = ReadLinuxFile(IMAVIEW_FORM_DESCRIPTION);
  // Without this stop, an unreadable file and a missing resource would both be empty and compare
  // equal.
  ASSERT_FALSE(dfm.empty());
  EXPECT_EQ(ResourceBytes(L"TFORM1", RT_RCDATA), dfm);
}

// The icon directory as it lies in an RT_GROUP_ICON resource.
#pragma pack(push, 2)
struct IconDirectoryEntry {
  BYTE Width, Height, ColorCount, Reserved;
  WORD Planes, BitCount;
  DWORD BytesInResource;
  WORD Id;
};
// With 2-byte packing an entry takes 4 + 4 + 4 + 2 = 14 bytes and starts at offset 6, so the whole
// is 20 bytes. Default alignment would move the entry to offset 8 and misread each of its fields.
struct IconDirectory {
  WORD Reserved, Type, Count;
  IconDirectoryEntry Entries[1];
};
#pragma pack(pop)

TEST(Resources, MainIconIsOne32By32ImageIn16Colours) {
  const std::string_view group = ResourceBytes(L"MAINICON", RT_GROUP_ICON);
  // The size covers the header and one entry, so Entries[0] can be read below.
  ASSERT_GE(group.size(), sizeof(IconDirectory));
  const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
  ASSERT_EQ(directory->Count, 1);
  const IconDirectoryEntry& entry = directory->Entries[0];
  EXPECT_EQ(entry.Width, 32);
  EXPECT_EQ(entry.Height, 32);
  EXPECT_EQ(entry.ColorCount, 16);
  EXPECT_EQ(entry.BitCount, 4);

  // The image itself: a device-independent bitmap, XOR and AND masks stacked (twice as high).
  const std::string_view image = ResourceBytes(MAKEINTRESOURCEW(entry.Id), RT_ICON);
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
  ASSERT_EQ(image.size(), entry.BytesInResource);
  BITMAPINFOHEADER header{};
  // Copied out instead of cast, so the read does not depend on how the resource bytes are aligned.
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biWidth, 32);
  EXPECT_EQ(header.biHeight, 64);
  EXPECT_EQ(header.biBitCount, 4);
  // Zero stands for the full palette of the bit depth, which at 4 bits is also 16 colours.
  EXPECT_TRUE(header.biClrUsed == 0 || header.biClrUsed == 16) << header.biClrUsed;
}

TEST(Resources, ManifestDeclaresDpiAwarenessAndKeepsTheClassicControls) {
  const std::string_view manifest = ResourceBytes(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("<dpiAware"), std::string_view::npos);
  // Matched from the closing bracket on, so attributes in the opening tag do not matter.
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string_view::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string_view::npos);
  EXPECT_EQ(manifest.find("Common-Controls"), std::string_view::npos);
}

// Reads the version block from the executable's file on disk. A missing block and a missing key
// both give "(none)", which then shows up in the failed comparison.
std::wstring VersionString(const std::wstring& Key) {
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
  std::string block(size, '\0');
  if (size == 0 || !::GetFileVersionInfoW(path, 0, size, block.data())) return L"(none)";
  void* value = nullptr;
  UINT length = 0;
  // Only this one string table is searched; strings stored under another language or code page
  // count as missing.
  const std::wstring query = L"\\StringFileInfo\\040904B0\\" + Key;
  if (!::VerQueryValueW(block.data(), query.c_str(), &value, &length)) return L"(none)";
  // The value points into block, so it is copied into the returned string before block is
  // destroyed.
  return static_cast<const wchar_t*>(value);
}

// Publisher and description are the Debian package's, as Explorer's Details tab shows them.
TEST(Resources, VersionInformationNamesTheProgramItsVersionAndItsPublisher) {
  EXPECT_EQ(VersionString(L"ProductName"), L"imaview");
  EXPECT_EQ(VersionString(L"OriginalFilename"), L"imaview.exe");
  EXPECT_EQ(VersionString(L"ProductVersion"), IMAVIEW_VERSION);
  EXPECT_EQ(VersionString(L"FileVersion"), IMAVIEW_VERSION);
  EXPECT_EQ(VersionString(L"CompanyName"), IMAVIEW_PUBLISHER);
  EXPECT_EQ(VersionString(L"FileDescription"), IMAVIEW_SUMMARY);
  EXPECT_NE(VersionString(L"LegalCopyright").find(IMAVIEW_PUBLISHER), std::wstring::npos);
}

}  // namespace
