#pragma once

#include <chrono>
#include <vector>

#include "framework/TKey.h"
#include "framework/Windows.h"

namespace vcl {
class TForm;
}

// The Linux window driver (WindowDriver.h) serves whichever backend the tests run on: each
// window system's part drives a form's window its own way, and WindowDriver.cpp picks the part
// by the installed backend.
namespace fwtest::x11 {
void Flush(const vcl::TForm& Form);
void Wait(const vcl::TForm& Form, std::chrono::milliseconds Time);
void SendKey(const vcl::TForm& Form, vcl::TKey Key, vcl::TShiftState Shift);
void KeyDown(const vcl::TForm& Form, vcl::TKey Key);
void KeyUp(const vcl::TForm& Form, vcl::TKey Key);
void Press(const vcl::TForm& Form, int X, int Y, int Button);
void MoveTo(const vcl::TForm& Form, int X, int Y);
void Release(const vcl::TForm& Form, int X, int Y, int Button);
int HoldKey(const vcl::TForm& Form, vcl::TKey Key, std::chrono::milliseconds Time);
std::vector<COLORREF> Screen(const vcl::TForm& Form, int X, int Y, int W, int H);
}  // namespace fwtest::x11

namespace fwtest::wl {
// Whether the tests run on the Wayland backend.
bool Installed();
void Flush(const vcl::TForm& Form);
void Wait(const vcl::TForm& Form, std::chrono::milliseconds Time);
void SendKey(const vcl::TForm& Form, vcl::TKey Key, vcl::TShiftState Shift);
void KeyDown(const vcl::TForm& Form, vcl::TKey Key);
void KeyUp(const vcl::TForm& Form, vcl::TKey Key);
void Press(const vcl::TForm& Form, int X, int Y, int Button);
void MoveTo(const vcl::TForm& Form, int X, int Y);
void Release(const vcl::TForm& Form, int X, int Y, int Button);
int HoldKey(const vcl::TForm& Form, vcl::TKey Key, std::chrono::milliseconds Time);
std::vector<COLORREF> Screen(const vcl::TForm& Form, int X, int Y, int W, int H);
}  // namespace fwtest::wl
