#include "framework/ApplicationText.h"

#include <unistd.h>

#include <array>

namespace vcl {

std::string MessageBoxText(std::string_view Message) {
  std::string text(Message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

std::string TitleFromExecutable(std::string_view Path) {
  const std::size_t slash = Path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  // ASCII only: the bytes of a UTF-8 sequence stay as they are.
  for (std::size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

std::string RunningExecutablePath() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  // A binary replaced while running still has its name, with this suffix.
  constexpr std::string_view deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path;
}

}  // namespace vcl
