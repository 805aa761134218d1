#include "framework/TImage.h"
