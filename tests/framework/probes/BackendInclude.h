#pragma once

// A backend's file.
#include "backends/x11/Backend.h"
