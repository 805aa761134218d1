#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Fl_Window;

namespace vcl {
class TForm;
}

// Drives forms through FLTK's event entry points and reads back what the X server holds.
namespace fwtest {

Fl_Window& WindowOf(const vcl::TForm& Form);

// Lets FLTK handle what is pending, including the server's exposes, and draw.
void Pump();

// One key stroke, down then up, as X delivers it.
void SendKey(Fl_Window& Window, int Key, int State = 0);
// Half a stroke each: X delivers a held key's auto-repeat as more key downs before the key up.
void KeyDown(Fl_Window& Window, int Key, int State = 0);
void KeyUp(Fl_Window& Window, int Key, int State = 0);
void Press(Fl_Window& Window, int X, int Y, int Button = 1);
void Drag(Fl_Window& Window, int X, int Y);
void Release(Fl_Window& Window, int X, int Y);
void Click(Fl_Window& Window, int X, int Y, int Button = 1);
void Wheel(Fl_Window& Window, int X, int Y, int Dy);

// 0xRRGGBB of a window pixel, in window coordinates.
std::uint32_t PixelAt(Fl_Window& Window, int X, int Y);

// A property of the window's X window as text (STRING / UTF8_STRING), or as atom names.
std::string TextProperty(Fl_Window& Window, const char* Name);
std::vector<std::string> AtomProperty(Fl_Window& Window, const char* Name);

}  // namespace fwtest
