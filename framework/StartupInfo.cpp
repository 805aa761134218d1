#include "framework/StartupInfo.h"

#include "framework/Windows.h"

namespace vcl {

namespace {
int showState = SW_SHOWDEFAULT;
}

int StartupShowState() {
  return showState;
}

void SetStartupShowState(int ShowCmd) {
  showState = ShowCmd;
}

}  // namespace vcl
