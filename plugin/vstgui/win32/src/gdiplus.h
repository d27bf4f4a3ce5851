// GDI+ as the backend includes it: after windows.h, without its min and max macros.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <gdiplus.h>
