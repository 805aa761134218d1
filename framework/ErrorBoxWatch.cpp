/*
 * Passes the watcher and the close request straight on to the backend, keeping no state here.
 */
#include "framework/ErrorBoxWatch.h"

#include <utility>

#include "framework/backend/Platform.h"

namespace vcl {

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  return backend::SetErrorBoxWatcher(std::move(Watcher));
}

bool CloseShownErrorBox() {
  return backend::CloseShownErrorBox();
}

}  // namespace vcl
