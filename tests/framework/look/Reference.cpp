/*
 * Turns a shot of a window into an XPM text file and checks later shots against it. Make gives
 * each colour a one-character code and marks text and picture pixels; Write prints the result, and
 * Read parses such a file back and rejects one whose counts or row widths do not agree.
 * Differences then walks the rows, looking up a colour only for pixels that carry neither mark.
 * Make leaves the two marks out of the colour table, and Write adds their lines to the file.
 */
#include "Reference.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fwtest {
namespace {

// The characters a colour may take, in order.
constexpr std::string_view Codes =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOQRSTUVWXYZ0123456789#$%&*+-=@";

// Collects what stands between each pair of double quotes and skips the rest, so C comments,
// commas and braces need no parsing. Backslash escapes are not understood, and a last quote
// without a partner ends the search.
std::vector<std::string> Strings(const std::string& Text) {
  std::vector<std::string> strings;
  std::size_t at = 0;
  while ((at = Text.find('"', at)) != std::string::npos) {
    const std::size_t end = Text.find('"', at + 1);
    if (end == std::string::npos) break;
    strings.push_back(Text.substr(at + 1, end - at - 1));
    // Stepping past the closing quote keeps it from being taken as the next opening one.
    at = end + 1;
  }
  return strings;
}

std::string Hex(std::uint32_t Colour) {
  // Eight characters hold '#', six digits and the terminating zero; the mask below keeps the
  // number to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", Colour & 0xFFFFFFu);
  return text;
}

}  // namespace

Reference Reference::Read(const std::string& Path) {
  std::ifstream in(Path);
  if (!in) throw std::runtime_error("cannot read the reference " + Path);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> strings = Strings(text.str());
  Reference reference;
  int colours = 0;
  int chars = 0;
  // The strings are one header, then the colours, then the rows: a header of "3 2 4 1" needs 1 + 4
  // + 2 = 7 strings. The loops below index by these counts, so they must agree first.
  if (strings.empty() || std::sscanf(strings[0].c_str(), "%d %d %d %d", &reference.width_,
                                     &reference.height_, &colours, &chars) != 4 ||
      chars != 1 || strings.size() != 1u + static_cast<std::size_t>(colours + reference.height_)) {
    throw std::runtime_error(Path + " is not a one-character XPM of its stated size");
  }
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = strings[static_cast<std::size_t>(i)];
    // The digits start three characters on, after "c #". A line without that, such as the text
    // mark's "c None", keeps the value 0, which Differences does not look up.
    const std::size_t hash = line.find("c #");
    std::uint32_t rgb = 0;
    if (hash != std::string::npos) {
      std::from_chars(line.data() + hash + 3, line.data() + line.size(), rgb, 16);
    }
    reference.colours_.emplace_back(line[0], rgb);
  }
  reference.rows_.assign(strings.begin() + 1 + colours, strings.end());
  // Code indexes a row without a check of its own, so every row must be exactly width_ long.
  for (const std::string& row : reference.rows_) {
    if (row.size() != static_cast<std::size_t>(reference.width_)) {
      throw std::runtime_error(Path + " has a row of another width");
    }
  }
  return reference;
}

Reference Reference::Make(const Shot& Taken, const std::function<bool(int X, int Y)>& IsPicture) {
  Reference reference;
  reference.width_ = Taken.Width;
  reference.height_ = Taken.Height;
  std::map<std::uint32_t, char> codes;
  for (int y = 0; y < Taken.Height; ++y) {
    std::string row;
    for (int x = 0; x < Taken.Width; ++x) {
      // Text is tested before the picture, so a run drawn over the picture is marked as text.
      const bool text = std::any_of(Taken.TextBoxes.begin(), Taken.TextBoxes.end(),
                                    [&](const vcl::backend::Rect& Box) { return Box.Contains({x, y}); });
      if (text) {
        row += Text;
      } else if (IsPicture(x, y)) {
        row += Picture;
      } else {
        const std::uint32_t rgb =
            Taken.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Taken.Width) +
                         static_cast<std::size_t>(x)];
        // A new colour takes the next unused code: the first 'a', the second 'b'. The index is
        // computed even for a known colour, so it is held to the last code when all 70 are used; a
        // 71st colour then makes the map larger than Codes and throws.
        auto [found, added] = codes.emplace(rgb, Codes[std::min(codes.size(), Codes.size() - 1)]);
        if (added && codes.size() > Codes.size()) throw std::runtime_error("too many colours");
        row += found->second;
      }
    }
    reference.rows_.push_back(row);
  }
  for (const auto& [rgb, code] : codes) reference.colours_.emplace_back(code, rgb);
  // The map is ordered by colour; sorting the pairs puts the table in order of code.
  std::sort(reference.colours_.begin(), reference.colours_.end());
  return reference;
}

void Reference::Write(const std::string& Path, const std::string& Name) const {
  std::ofstream out(Path);
  // The "+ 2" counts the lines of the two marks, written after the colours; Read checks this
  // number against the strings it finds.
  out << "/* XPM */\n/* '~': text, any pixel; 'P': the test's picture */\nstatic const char* const "
      << Name << "[] = {\n\"" << width_ << ' ' << height_ << ' ' << colours_.size() + 2 << " 1\",\n";
  for (const auto& [code, rgb] : colours_) out << '"' << code << " c " << Hex(rgb) << "\",\n";
  out << '"' << Text << " c None\",\n\"" << Picture << " c #FF00FF\",\n";
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    out << '"' << rows_[i] << '"' << (i + 1 < rows_.size() ? ",\n" : "\n");
  }
  out << "};\n";
}

// Throws for a code the table lacks, so a damaged reference stops the comparison.
std::uint32_t Reference::Colour(char Code) const {
  for (const auto& [code, rgb] : colours_) {
    if (code == Code) return rgb;
  }
  throw std::runtime_error(std::string("no colour for '") + Code + "'");
}

int Reference::TextPixels() const {
  int count = 0;
  for (const std::string& row : rows_) count += static_cast<int>(std::count(row.begin(), row.end(), Text));
  return count;
}

std::vector<std::string> Reference::Differences(
    const Shot& Taken, int Left, int Top,
    const std::function<std::uint32_t(int X, int Y)>& PictureAt, std::size_t Limit) const {
  std::vector<std::string> found;
  std::size_t count = 0;
  const auto report = [&](int X, int Y, const std::string& What) {
    // Counting goes on past Limit while the lines stop, so the closing line can give the full
    // number.
    if (++count <= Limit) {
      found.push_back("(" + std::to_string(X) + ", " + std::to_string(Y) + "): " + What);
    }
  };
  // Returns before any pixel is read, as the indexes below rely on the part lying within the
  // shot's right and bottom edges: a reference 75 wide at Left 10 needs a shot at least 85 wide.
  if (Left + width_ > Taken.Width || Top + height_ > Taken.Height) {
    return {"the shot is " + std::to_string(Taken.Width) + " x " + std::to_string(Taken.Height) +
            ", smaller than the reference's part"};
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t shown =
          Taken.Pixels[static_cast<std::size_t>(y + Top) * static_cast<std::size_t>(Taken.Width) +
                       static_cast<std::size_t>(x + Left)] &
          0xFFFFFFu;
      const bool inText = std::any_of(Taken.TextBoxes.begin(), Taken.TextBoxes.end(),
                                      [&](const vcl::backend::Rect& Box) {
                                        return Box.Contains({x + Left, y + Top});
                                      });
      const char code = Code(x, y);
      // The colour under a text mark is ignored, but a measured box must still cover the pixel, so
      // text that moved or vanished is reported.
      if (code == Text) {
        if (!inText) report(x, y, "marked as text, but no run of text lies there");
        continue;
      }
      if (inText) report(x, y, "a run of text lies where the reference has none");
      // PictureAt gets coordinates within the reference, without Left and Top added.
      const std::uint32_t expected = code == Picture ? PictureAt(x, y) : Colour(code);
      if (shown != expected) report(x, y, Hex(shown) + " instead of " + Hex(expected));
    }
  }
  if (count > Limit) found.push_back("... " + std::to_string(count) + " pixels in all");
  return found;
}

}  // namespace fwtest
