#include "framework/MessageBoxWatch.h"

#include <utility>

#include "framework/src/ErrorBox.h"

namespace vcl {

TMessageBoxWatcher SetMessageBoxWatcher(TMessageBoxWatcher Watcher) {
  return ErrorBox::SetWatcher(std::move(Watcher));
}

bool CloseShownMessageBox() {
  return ErrorBox::PressOK();
}

}  // namespace vcl
