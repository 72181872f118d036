/* Part of the Windows API stand-in, included by windows.h as on Windows. */
#ifndef SIM_WIN32_WINUSER_H
#define SIM_WIN32_WINUSER_H

#include "windows.h"

#endif
