#pragma once

// <windows.h> anywhere but framework/Windows.h, even under the platform's guard.
#ifdef _WIN32
#include <windows.h>
#endif
