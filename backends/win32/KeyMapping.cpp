#include "backends/win32/KeyMapping.h"

#include <utility>

namespace vcl::win32 {
namespace {

constexpr std::pair<WPARAM, TKey> Keys[] = {
    {VK_TAB, TKey::Tab},       {VK_RETURN, TKey::Enter}, {VK_SPACE, TKey::Space},
    {VK_ESCAPE, TKey::Escape}, {VK_LEFT, TKey::Left},    {VK_RIGHT, TKey::Right},
    {VK_UP, TKey::Up},         {VK_DOWN, TKey::Down},
};

}  // namespace

TKey KeyOf(WPARAM VirtualKey) {
  for (const auto& [code, key] : Keys) {
    if (code == VirtualKey) return key;
  }
  return TKey::Other;
}

TShiftState CurrentShiftState() {
  // The three modifiers from one look-up: each GetKeyState is a round trip to Wine's server.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const auto down = [&](int VirtualKey) { return (keys[VirtualKey] & 0x80) != 0; };
  return {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU)};
}

}  // namespace vcl::win32
