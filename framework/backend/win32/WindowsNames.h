#pragma once

// The program's few Windows names are the system's own.
#include "framework/backend/win32/Win32.h"
