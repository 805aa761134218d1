/*
 * Translates Windows virtual-key codes and the modifier keys' state into the framework's own key
 * types; codes outside the table become TKey::Other.
 */
#include "framework/backend/win32/KeyMapping.h"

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
  // GetKeyState sets the high bit while a key is down, which makes its result negative.
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace vcl::win32
