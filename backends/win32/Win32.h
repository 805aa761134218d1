#pragma once

// The platform header, as every file of this backend includes it: the framework's, which keeps
// to the wide-character API without min/max macros or rarely used parts, with strict handle
// types on top.
#ifndef STRICT
#define STRICT
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include "framework/Windows.h"
