// Compact formatted output and input engines of the core library: the same
// results on every target, no locale and no heap.
#ifndef ZOV_PRINTF_H
#define ZOV_PRINTF_H

#include <cstdarg>

#include "Zov_Types.h"

int Zov_snprintf(char* buffer, Zov_UInt bufsz, const char* format, ...);
int Zov_vsnprintf(char* buffer, Zov_UInt bufsz, const char* format, va_list arg);
int Zov_sscanf(const char* buffer, const char* format, ...);
int Zov_vsscanf(const char* s, const char* format, va_list arg);

#endif
