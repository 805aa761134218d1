#include "framework/TScrollBox.h"
