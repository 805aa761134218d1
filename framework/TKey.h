#pragma once

namespace vcl {

// The keys the framework itself acts on. A backend turns its own key codes into these and
// hands them to TForm::KeyDown and KeyUp; every other key is Other.
enum class TKey { Other, Tab, Enter, Space, Escape, Left, Right, Up, Down };

// The modifier keys held with a key.
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;  // Meta and the like count as Alt
};

}  // namespace vcl
