#include "framework/ApplicationText.h"

#include "framework/Utf8LowerCase.h"

namespace vcl {

std::string ErrorBoxText(std::string_view Message) {
  std::string text(Message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

namespace {

// The file name without its directory, cut at its first ".".
std::string_view BaseName(std::string_view Path) {
  // Either separator: the path may be a Windows one.
  const std::size_t slash = Path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

std::string TitleFromExecutable(std::string_view Path) {
  const std::string_view name = BaseName(Path);
  // The first character as it is, every later one lower-cased, whatever the locale.
  const std::size_t first = Utf8CharLength(name);
  return std::string(name.substr(0, first)) + Utf8LowerCase(name.substr(first));
}

std::string IdFromExecutable(std::string_view Path) {
  return std::string(BaseName(Path));
}

}  // namespace vcl
