#include "framework/TControl.h"
