#pragma once

// An include through a macro named after nothing in particular.
#define PROBE <X11/Xlib.h>
#include PROBE
