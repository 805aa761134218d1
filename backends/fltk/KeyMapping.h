#pragma once

#include "framework/TKey.h"

namespace vcl::fltk {

// FLTK's key code (Fl::event_key()) as one of the keys the framework acts on, else Other.
TKey KeyOf(int FltkKey);
// FLTK's modifier state (Fl::event_state()).
TShiftState ShiftOf(int FltkState);

}  // namespace vcl::fltk
