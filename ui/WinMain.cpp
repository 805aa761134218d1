#include "framework/WinMain.h"

#include "framework/TApplication.h"
#include "framework/Windows.h"
#include "runtime/Exception.h"
#include "ui/Unit1.h"

int WinMain(HINSTANCE /*Instance*/, HINSTANCE /*PrevInstance*/, LPSTR /*CmdLine*/,
            int /*ShowCmd*/) {
  try {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    vcl::Application->Run();
  } catch (const runtime::Exception& E) {
    vcl::Application->ShowException(&E);
  } catch (...) {
    // Whatever else escaped still reaches the user, as a box with no text.
    try {
      throw runtime::Exception("");
    } catch (const runtime::Exception& E) {
      vcl::Application->ShowException(&E);
    }
  }
  return 0;
}
