#pragma once

// The program's few Windows names are the system's own.
#include "backends/win32/Win32.h"
