// Ends with the show state its start-up information carries: wShowWindow when
// STARTF_USESHOWWINDOW is set, otherwise 10 (SW_SHOWDEFAULT). The launcher's test starts it.
#include <windows.h>

int main() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}
