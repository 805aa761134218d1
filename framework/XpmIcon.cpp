/*
 * Turns the source text of an XPM picture into 32-bit pixels, row by row. ParseXpmIcon collects
 * the quoted strings and then reads them by position: the header, the colours, the rows. The
 * colours fill a table indexed by the pixel's character, so they are all read before the first row
 * is looked up. Input that fails a check goes to Refuse, which throws, so the caller never
 * receives a partly filled icon.
 */
#include "framework/XpmIcon.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Exception.h"

namespace vcl {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

[[noreturn]] void Refuse(const std::string& Why) {
  throw runtime::Exception("The program's icon is not a picture it can read: " + Why);
}

// The text's C string literals, in order: the XPM's header, colours and rows.
std::vector<std::string_view> Strings(std::string_view Text) {
  // These views point into Text and hold only as long as its buffer does.
  std::vector<std::string_view> strings;
  std::size_t at = 0;
  while ((at = Text.find('"', at)) != std::string_view::npos) {
    const std::size_t end = Text.find('"', at + 1);
    if (end == std::string_view::npos) Refuse("a string is not closed");
    strings.push_back(Text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

}  // namespace

backend::IconImage ParseXpmIcon(std::string_view Text) {
  const std::vector<std::string_view> strings = Strings(Text);
  if (strings.empty()) Refuse("no header");
  backend::IconImage icon;
  int colours = 0;
  int charsPerPixel = 0;
  // sscanf needs a terminated string, which a view into the text is not.
  const std::string header(strings[0]);
  if (std::sscanf(header.c_str(), "%d %d %d %d", &icon.Width, &icon.Height, &colours,
                  &charsPerPixel) != 4 ||
      charsPerPixel != 1 || icon.Width <= 0 || icon.Height <= 0 || colours <= 0) {
    Refuse("its header is \"" + header + "\"");
  }
  // A header of "32 32 3 1" asks for 1 + 3 + 32 = 36 strings; surplus ones are ignored.
  if (strings.size() < 1u + static_cast<std::size_t>(colours + icon.Height)) Refuse("it is cut short");
  std::array<std::uint32_t, 256> table{};
  std::array<bool, 256> known{};
  for (int i = 1; i <= colours; ++i) {
    const std::string_view line = strings[static_cast<std::size_t>(i)];
    // The search skips character 0, the pixel's key, which may itself be a c: in "c c #FF0000" the
    // match is at index 2.
    const std::size_t c = line.find("c ", 1);
    if (line.empty() || c == std::string_view::npos) Refuse("colour " + std::to_string(i));
    std::string_view value = line.substr(c + 2);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    const auto key = static_cast<unsigned char>(line[0]);
    if (value == "None") {
      // Zero leaves the alpha byte clear as well, unlike the opaque black that "#000000" gives.
      table[key] = 0;
    } else if (std::uint32_t rgb = 0; value.size() == 7 && value[0] == '#' &&
                                      std::from_chars(value.data() + 1, value.data() + 7, rgb, 16)
                                              .ptr == value.data() + 7) {
      table[key] = Opaque | rgb;
    } else {
      Refuse("colour \"" + std::string(value) + "\"");
    }
    // Kept apart from the table because 0 is a valid entry there. A key defined twice takes its
    // later colour.
    known[key] = true;
  }
  icon.Pixels.reserve(static_cast<std::size_t>(icon.Width) * static_cast<std::size_t>(icon.Height));
  for (int y = 0; y < icon.Height; ++y) {
    const std::string_view row = strings[static_cast<std::size_t>(1 + colours + y)];
    // A longer row is accepted and its excess characters are not read.
    if (row.size() < static_cast<std::size_t>(icon.Width)) Refuse("row " + std::to_string(y));
    for (int x = 0; x < icon.Width; ++x) {
      const auto key = static_cast<unsigned char>(row[static_cast<std::size_t>(x)]);
      if (!known[key]) Refuse("row " + std::to_string(y) + " names an unknown colour");
      icon.Pixels.push_back(table[key]);
    }
  }
  return icon;
}

}  // namespace vcl
