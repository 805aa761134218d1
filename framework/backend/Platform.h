#pragma once

#include <string>

namespace vcl {
class TFont;
}

namespace vcl::backend {

// What the application object needs of the platform, written by each backend.

// Connects to the display; a program that cannot get one says so and ends.
void OpenDisplay();
// Makes the program's icon the default for every window.
void SetDefaultIcon();

// Waits for at least one event and handles what is pending.
void WaitForEvents();
// Handles the pending events without waiting.
void ProcessEvents();
// Whether any window of the program is on screen.
bool AnyWindowShown();
// After an error: no window or widget may keep holding the mouse.
void ReleaseMouseCapture();

// The modal error box: a stop icon, Text and one OK button, captioned Caption. Returns once
// the user has closed it.
void ShowErrorBox(const std::string& Caption, const std::string& Text);

// The screen's resolution in dots per inch.
int ScreenPixelsPerInch();
// The height of a line of text in Font (ascent + descent), in pixels; 0 when unknown.
int MeasureTextHeight(const TFont& Font);
// The running executable's path; empty when it cannot be found.
std::string RunningExecutablePath();
// The show state the process was started with (SW_SHOWDEFAULT when none was given).
int StartupShowState();

}  // namespace vcl::backend
