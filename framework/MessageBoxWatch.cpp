#include "framework/MessageBoxWatch.h"

#include <utility>

#include "framework/backend/fltk/ErrorBox.h"

namespace vcl {

TMessageBoxWatcher SetMessageBoxWatcher(TMessageBoxWatcher Watcher) {
  return ErrorBox::SetWatcher(std::move(Watcher));
}

bool CloseShownMessageBox() {
  return ErrorBox::PressOK();
}

}  // namespace vcl
