#include "framework/TWinControl.h"
