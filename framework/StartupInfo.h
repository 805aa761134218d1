#pragma once

namespace vcl {

// The show state from the process's start-up information (SW_SHOWDEFAULT, 10, where the
// platform has none), unless a test set another one first.
int StartupShowState();

// Seam for tests: start as if launched maximised (3), minimised (7) or normally.
void SetStartupShowState(int ShowCmd);

}  // namespace vcl
