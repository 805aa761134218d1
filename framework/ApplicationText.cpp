#include "framework/ApplicationText.h"

namespace vcl {

std::string ErrorBoxText(std::string_view Message) {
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

}  // namespace vcl
