#pragma once

#include "framework/Windows.h"

// The program's entry, defined by the program and called by the framework's main.
int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
