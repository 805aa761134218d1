#pragma once

namespace vcl {

// The show state from the process's start-up information. Linux has none, so it is
// SW_SHOWDEFAULT (10) unless a test sets another one first.
int StartupShowState();

// Seam for tests: start as if launched maximised (3), minimised (7) or normally.
void SetStartupShowState(int ShowCmd);

}  // namespace vcl
