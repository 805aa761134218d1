#include "backends/fltk/KeyMapping.h"

#include <FL/Enumerations.H>

#include <utility>

namespace vcl::fltk {
namespace {

// FLTK names a key by its unshifted symbol, whatever the keyboard layout.
constexpr std::pair<int, TKey> Keys[] = {
    {FL_Tab, TKey::Tab},     {FL_Enter, TKey::Enter},   {FL_KP_Enter, TKey::Enter},
    {' ', TKey::Space},      {FL_Escape, TKey::Escape}, {FL_Left, TKey::Left},
    {FL_Right, TKey::Right}, {FL_Up, TKey::Up},         {FL_Down, TKey::Down},
};

}  // namespace

TKey KeyOf(int FltkKey) {
  for (const auto& [code, key] : Keys) {
    if (code == FltkKey) return key;
  }
  return TKey::Other;
}

TShiftState ShiftOf(int FltkState) {
  return {(FltkState & FL_SHIFT) != 0, (FltkState & FL_CTRL) != 0,
          (FltkState & (FL_ALT | FL_META)) != 0};
}

}  // namespace vcl::fltk
