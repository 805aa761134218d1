/*
 * A value set by a test, even 0, wins; otherwise each call asks the platform backend afresh.
 */
#include "framework/StartupInfo.h"

#include <optional>

#include "framework/backend/Platform.h"

namespace vcl {

namespace {
std::optional<int> showState;  // set by tests
}

int StartupShowState() {
  return showState ? *showState : backend::StartupShowState();
}

void SetStartupShowState(int ShowCmd) {
  showState = ShowCmd;
}

}  // namespace vcl
