#pragma once

// An include through a macro that looks like the framework's own.
#define IMAVIEW_WINDOWS_NAMES "framework/Windows.h"
#include IMAVIEW_WINDOWS_NAMES
