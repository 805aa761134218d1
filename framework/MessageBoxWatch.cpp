/*
 * Forwards to the same backend calls as the error box functions, so both share one watcher.
 */
#include "framework/MessageBoxWatch.h"

#include <utility>

#include "framework/backend/Platform.h"

namespace vcl {

TMessageBoxWatcher SetMessageBoxWatcher(TMessageBoxWatcher Watcher) {
  return backend::SetErrorBoxWatcher(std::move(Watcher));
}

bool CloseShownMessageBox() {
  return backend::CloseShownErrorBox();
}

}  // namespace vcl
