#pragma once

#include "framework/TKey.h"
#include "backends/win32/Win32.h"

namespace vcl::win32 {

// A virtual-key code (WM_KEYDOWN's WParam) as one of the keys the framework acts on, else
// Other. VK_RETURN is Enter on the main keyboard and on the keypad.
TKey KeyOf(WPARAM VirtualKey);
// The modifier keys held now, as the thread's key state has them.
TShiftState CurrentShiftState();

}  // namespace vcl::win32
