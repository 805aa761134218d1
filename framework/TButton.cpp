#include "framework/TButton.h"
