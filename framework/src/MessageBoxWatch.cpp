/*
 * Keeps no watcher and closes no box: the answers are fixed.
 */
#include "framework/MessageBoxWatch.h"

namespace vcl {

TMessageBoxWatcher SetMessageBoxWatcher(TMessageBoxWatcher) {
  return {};
}

bool CloseShownMessageBox() {
  return false;
}

}  // namespace vcl
