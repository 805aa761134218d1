#pragma once

// A backend's file.
#include "backends/fltk/Backend.h"
