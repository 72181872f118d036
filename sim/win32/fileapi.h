/* Part of the Windows API stand-in, included by windows.h as on Windows. */
#ifndef SIM_WIN32_FILEAPI_H
#define SIM_WIN32_FILEAPI_H

#include "windows.h"

#endif
