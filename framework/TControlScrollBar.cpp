#include "framework/TControlScrollBar.h"
