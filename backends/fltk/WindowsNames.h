#pragma once

// X11 has no <windows.h>: the program's few Windows names come from the stand-in.
#include "framework/WindowsStandIn.h"
