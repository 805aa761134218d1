#include "framework/TForm.h"
